/*
 * Sums up to VOICE_COUNT voices and one music voice into a mono buffer, and keeps a ring of recent
 * starts. Game calls take the lock through LockScope, then change or read voice state; Mix reads
 * the same state from the output side and moves the positions on. A voice is found by its id,
 * which stops matching once the voice has ended or its slot has been reused, so calls with an old
 * id do nothing. Volumes pass through SafeVolume before the lock is taken.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/Log.h"

namespace {

// Holds the mixer's lock (if any) for the length of one call from the game's thread.
class LockScope {
public:
    // A null lock is normal: it means no output thread is mixing, and the scope then does nothing.
    explicit LockScope(AudioLock* lock) : lock_(lock) {
        if (lock_) lock_->Lock();
    }
    ~LockScope() {
        if (lock_) lock_->Unlock();
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    AudioLock* lock_;
};

// Clamps to 0..1 and turns NaN or infinity into 1: 1.5 gives 1, -0.2 gives 0. NaN compares unequal
// to everything, so it reaches the warning too.
float SafeVolume(float volume, std::string_view what) {
    const float used = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    if (used != volume) {
        char line[128];
        std::snprintf(line, sizeof line, "AudioMixer: odd %.*s volume %g, using %g",
                      static_cast<int>(what.size()), what.data(), static_cast<double>(volume),
                      static_cast<double>(used));
        Log::Warning(line);
    }
    return used;
}

// Leaves samples up to the knee alone and squeezes the rest into the range left below full scale.
// For x = 1.0 the excess is 0.2, so the result is 0.8 + 0.2 * tanh(1), about 0.952; -1.0 gives the
// same with the sign kept.
float SoftClip(float x) {
    constexpr float knee = AudioMixer::SOFT_CLIP_KNEE;
    const float a = std::abs(x);
    if (a <= knee) return x;
    // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
    const float bent = knee + (1.f - knee) * std::tanh((a - knee) / (1.f - knee));
    return std::copysign(bent, x);
}

// A longer name still works, but makes its history string grow when it is recorded.
constexpr std::size_t NAME_RESERVE = 32;

} // namespace

AudioMixer::AudioMixer() : history_(HISTORY_CAPACITY) {
    // Names are copied into reserved strings so that recording a start does not allocate.
    for (auto& entry : history_) entry.name.reserve(NAME_RESERVE);
}

VoiceId AudioMixer::PlayOneShot(AudioClipPtr clip, float volume) {
    return Start(std::move(clip), SafeVolume(volume, "one-shot"), false, true);
}

VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, bool loop) {
    return Start(std::move(clip), SafeVolume(volume, "voice"), loop, false);
}

// Common path of one-shots and held voices. The volume must already have gone through SafeVolume.
// Nothing is recorded or counted when the start is refused.
VoiceId AudioMixer::Start(AudioClipPtr clip, float volume, bool loop, bool oneShot) {
    if (!clip) {
        Log::Warning("AudioMixer: asked to play no clip, ignored");
        return NO_VOICE;
    }
    LockScope scope(lock_);
    Voice* v = SlotForNewVoice();
    if (!v) {
        Log::Warning("AudioMixer: every voice holds a looping or held sound, '" + clip->name + "' not played");
        return NO_VOICE;
    }
    // Ids wrap round after 2^32 starts; the second increment skips NO_VOICE.
    if (++lastId_ == NO_VOICE) ++lastId_;
    // Must come before the move below, which leaves clip null.
    Record(*clip, volume, loop);
    v->clip = std::move(clip);
    v->id = lastId_;
    v->active = true;
    v->oneShot = oneShot;
    v->loop = loop;
    v->paused = false;
    v->volume = volume;
    v->position = 0;
    // Age is kept in a 64-bit serial rather than read from the id, because ids wrap and would then
    // sort wrongly.
    v->serial = ++startSerial_;
    return v->id;
}

// Returns the first free slot, else the one-shot with the lowest serial, even if that one is
// paused. Held voices are passed over, so the result is null when all slots hold them. The caller
// must hold the lock and overwrite every field of the slot.
AudioMixer::Voice* AudioMixer::SlotForNewVoice() {
    Voice* oldestOneShot = nullptr;
    for (auto& v : voices_) {
        if (!v.active) return &v;
        if (v.oneShot && (!oldestOneShot || v.serial < oldestOneShot->serial)) oldestOneShot = &v;
    }
    return oldestOneShot;
}

// The active test matters: a voice that ended inside Mix keeps its old id and clip in the slot.
// The caller must hold the lock, as the pointer is only good while no other start can reuse the
// slot.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == NO_VOICE) return nullptr;
    for (auto& v : voices_)
        if (v.active && v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Stop(VoiceId id) {
    LockScope scope(lock_);
    if (Voice* v = Find(id)) {
        v->active = false;
        // Drops the reference here, on the caller's thread, instead of leaving it until the slot
        // is reused.
        v->clip.reset();
    }
}

void AudioMixer::Pause(VoiceId id) {
    LockScope scope(lock_);
    if (Voice* v = Find(id)) v->paused = true;
}

void AudioMixer::Resume(VoiceId id) {
    LockScope scope(lock_);
    if (Voice* v = Find(id)) v->paused = false;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    volume = SafeVolume(volume, "voice");
    LockScope scope(lock_);
    if (Voice* v = Find(id)) v->volume = volume;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    LockScope scope(lock_);
    const Voice* v = Find(id);
    return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    LockScope scope(lock_);
    const Voice* v = Find(id);
    return v && v->paused;
}

std::optional<std::size_t> AudioMixer::Position(VoiceId id) const {
    LockScope scope(lock_);
    if (const Voice* v = Find(id)) return v->position;
    return std::nullopt;
}

int AudioMixer::VoicesInUse() const {
    LockScope scope(lock_);
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.active; }));
}

// Replaces the current music at once, without a fade. Passing the clip that is already playing
// restarts it from frame 0, and an earlier PauseMusic is undone.
void AudioMixer::PlayMusic(AudioClipPtr clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("AudioMixer: asked to play no music clip, ignored");
        return;
    }
    volume = SafeVolume(volume, "music");
    LockScope scope(lock_);
    Record(*clip, volume, loop);
    music_.clip = std::move(clip);
    music_.active = true;
    music_.loop = loop;
    music_.paused = false;
    music_.volume = volume;
    music_.position = 0;
}

void AudioMixer::StopMusic() {
    LockScope scope(lock_);
    music_.active = false;
    // Unlike music that ran to its end, stopped music no longer reports a clip or a position.
    music_.clip.reset();
    music_.position = 0;
}

void AudioMixer::PauseMusic() {
    LockScope scope(lock_);
    music_.paused = true;
}

void AudioMixer::ResumeMusic() {
    LockScope scope(lock_);
    music_.paused = false;
}

void AudioMixer::SetMusicVolume(float volume) {
    volume = SafeVolume(volume, "music");
    LockScope scope(lock_);
    music_.volume = volume;
}

bool AudioMixer::IsMusicPlaying() const {
    LockScope scope(lock_);
    return music_.active && !music_.paused;
}

AudioClipPtr AudioMixer::MusicClip() const {
    LockScope scope(lock_);
    return music_.clip;
}

std::size_t AudioMixer::MusicPosition() const {
    LockScope scope(lock_);
    return music_.position;
}

void AudioMixer::SetMasterVolume(float volume) {
    volume = SafeVolume(volume, "master");
    LockScope scope(lock_);
    masterVolume_ = volume;
}

float AudioMixer::MasterVolume() const {
    LockScope scope(lock_);
    return masterVolume_;
}

// Adds the voice's next samples to out and returns false once it has finished. It needs a non-null
// clip. With a 100-frame clip at position 90 and 30 frames wanted, a loop adds 10 frames, wraps
// and adds 20, ending at position 20; without looping it adds 10 and returns false, leaving the
// rest of out as it was.
bool AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
    const std::size_t length = voice.clip->Frames();
    const float* samples = voice.clip->samples.data();
    std::size_t done = 0;
    const auto wanted = static_cast<std::size_t>(frames);
    while (done < wanted) {
        if (voice.position >= length) {
            // The length test keeps an empty looping clip from spinning here for ever.
            if (!voice.loop || length == 0) return false;
            voice.position = 0;
        }
        const std::size_t count = std::min(wanted - done, length - voice.position);
        const float* src = samples + voice.position;
        for (std::size_t k = 0; k < count; ++k) out[done + k] += src[k] * voice.volume;
        done += count;
        voice.position += count;
    }
    // A clip that ran out exactly at the end of this buffer is finished now, not one buffer later.
    return voice.loop || voice.position < length;
}

// Takes no lock itself: SDL holds the device lock while it runs the audio callback. Paused voices
// are skipped and keep their position. A finished voice is only marked inactive, since releasing
// its clip here could free memory on the output thread.
void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames, 0.f);
    for (auto& v : voices_)
        if (v.active && !v.paused && !MixVoice(v, out, frames)) v.active = false;
    if (music_.active && !music_.paused && !MixVoice(music_, out, frames)) music_.active = false;
    // The master volume comes before the clipping, so a sum of 1.6 at master 0.5 becomes 0.8 and
    // passes unbent.
    for (int i = 0; i < frames; ++i) out[i] = SoftClip(out[i] * masterVolume_);
}

// Start number n goes to slot n % HISTORY_CAPACITY, so start 256 overwrites start 0. The count
// rises last because it names the slot being filled.
void AudioMixer::Record(const AudioClip& clip, float volume, bool loop) {
    PlayedClip& entry = history_[playCount_ % HISTORY_CAPACITY];
    entry.name.assign(clip.name);
    entry.volume = volume;
    entry.loop = loop;
    ++playCount_;
}

// Copies the starts from `first` on that are still in the ring and not cleared. After 300 starts
// the oldest kept is number 44, so asking from 10 begins at 44. A `first` at or beyond playCount_
// gives an empty list. The caller must hold the lock.
std::vector<PlayedClip> AudioMixer::RetainedFrom(std::uint64_t first) const {
    const std::uint64_t oldestKept = playCount_ > HISTORY_CAPACITY ? playCount_ - HISTORY_CAPACITY : 0;
    first = std::max({first, oldestKept, historyStart_});
    std::vector<PlayedClip> out;
    for (std::uint64_t n = first; n < playCount_; ++n) out.push_back(history_[n % HISTORY_CAPACITY]);
    return out;
}

std::uint64_t AudioMixer::PlayCount() const {
    LockScope scope(lock_);
    return playCount_;
}

std::vector<PlayedClip> AudioMixer::PlayedSince(std::uint64_t counter) const {
    LockScope scope(lock_);
    return RetainedFrom(counter);
}

std::vector<PlayedClip> AudioMixer::History() const {
    LockScope scope(lock_);
    return RetainedFrom(0);
}

void AudioMixer::ClearHistory() {
    LockScope scope(lock_);
    // Only the visible start moves. Resetting playCount_ would break counters that callers keep
    // for PlayedSince.
    historyStart_ = playCount_;
}
