#include "StateDump.h"

#include <nlohmann/json.hpp>

#include "framework/CheckedComponent.h"
#include "framework/Game.h"
#include "framework/GameSameScreenMultiplayerScored.h"
#include "framework/GameSameScreenMultiplayerTeamed.h"
#include "framework/GameWithRounds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Keys in the order written: scene and controller first, as a person reads the line.
using json = nlohmann::ordered_json;

namespace {
// The scene's controller: what the camera object carries (every minigame and the start screen put
// theirs there), else any minigame controller.
Component* FindController(const Scene& scene) {
    if (Camera* cam = scene.MainCamera())
        if (auto* c = cam->object()->GetComponent<CheckedComponent>()) return c;
    return scene.FindComponent<Game>();
}

const char* StateName(GameState s) {
    switch (s) {
    case STARTING: return "STARTING";
    case RUNNING: return "RUNNING";
    case ENDED: return "ENDED";
    }
    return "?";
}

// The text of a shown label, null when the label is missing or hidden (a hidden one may still
// hold the last round's text).
json ShownText(const Scene& scene, std::string_view name) {
    const Object* o = scene.Find(name);
    const Text* t = o && o->activeInHierarchy() ? o->GetComponent<Text>() : nullptr;
    return t ? json(t->text) : json(nullptr);
}

void CollectDialogs(const Object& o, json& out) {
    if (!o.activeInHierarchy()) return;
    // Panels are images; their titles and labels ("PanelNumPlayersTitle") are not.
    bool listed = o.name().rfind("Panel", 0) == 0 && o.GetComponent<Image>();
    for (const char* name : StateDump::kDialogNames) listed = listed || o.name() == name;
    if (listed) out.push_back(o.name());
    for (const auto& child : o.children()) CollectDialogs(*child, out);
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

StateDump::StateDump(Engine& engine)
    : engine_(engine), soundsFrom_(engine.Service<AudioSystem>().mixer().PlayCount()) {
    Log::StartCapture();
    Log::ClearCaptured();
}

std::string StateDump::Take(int scriptLine) {
    json j;
    j["frame"] = engine_.time().frameCount;
    if (scriptLine > 0) j["line"] = scriptLine;
    const Scene* scene = engine_.activeScene();
    j["scene"] = scene ? json(scene->name()) : json(nullptr);

    Component* controller = scene ? FindController(*scene) : nullptr;
    j["controller"] = controller ? json(controller->TypeName()) : json(nullptr);
    const auto* rounds = dynamic_cast<const GameWithRounds*>(controller);
    j["gameState"] = rounds ? json(StateName(rounds->GetGameState())) : json(nullptr);

    // Players: the minigame's own count; elsewhere (the start screen) the stored setting.
    json players = nullptr, scores = json::array();
    if (const auto* scored = dynamic_cast<const GameSameScreenMultiplayerScored*>(controller)) {
        players = scored->GetNumPlayers();
        scores = scored->GetScores();
    } else if (const auto* teamed = dynamic_cast<const GameSameScreenMultiplayerTeamed*>(controller)) {
        players = teamed->GetNumParticipatingPlayers();
    } else if (SharedPreferences::HasKey("num_players")) {
        players = SharedPreferences::GetInt("num_players");
    }
    j["numPlayers"] = players;
    j["scores"] = scores;
    j["limit"] = scene ? ShownText(*scene, "LimitMessage") : json(nullptr);
    j["endMessage"] = scene ? ShownText(*scene, "RoundEndMessage") : json(nullptr);

    json dialogs = json::array();
    if (scene)
        for (const auto& root : scene->roots()) CollectDialogs(*root, dialogs);
    j["dialogs"] = dialogs;

    json log = json::array();
    for (const LogLine& l : Log::Captured()) log.push_back({{"level", LevelName(l.level)}, {"text", l.text}});
    Log::ClearCaptured();
    j["log"] = log;

    auto& mixer = engine_.Service<AudioSystem>().mixer();
    json sounds = json::array();
    for (const PlayedClip& p : mixer.PlayedSince(soundsFrom_)) sounds.push_back(p.name);
    soundsFrom_ = mixer.PlayCount();
    j["sounds"] = sounds;
    // Replacement characters rather than an exception for a log line that is not valid UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
