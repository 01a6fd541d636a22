// Cost of a text that changes to another value of its kind, as scores and timers do in a round:
// the text rasterised again into its bitmap and drawn (its texture updated) into a 1920x1080
// software target, after a warm-up through the values that come first. Reports the median time
// and the heap allocations per change; upright and turned (a seat across the table) draws, the
// turned one drawn for three frames a value (the software renderer turns a copy once it stays).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameMeasure.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/raster/FontLibrary.h"
#include "platform/raster/TextRasterizer.h"

namespace {
constexpr int kWarmUpChanges = 120;

std::string Score(int i) { return std::to_string(i); }
std::string Timer(int i) {
    const int left = 599 - i % 600;
    char s[16];
    std::snprintf(s, sizeof s, "%d:%02d", left / 60, left % 60);
    return s;
}
std::string TaggedScore(int i) { return "<color=#FF3366FF>" + std::to_string(i) + "</color>"; }

void ChangeHere(benchmark::State& state, const std::function<std::string(int)>& value, int px, float angle,
                int framesPerValue) {
    if (!FontLibrary::Default().Available()) {
        FrameMeasure::SkipWithError(state, "no font on this machine");
        return;
    }
    OffscreenTarget target(1920, 1080);
    if (!target.ok()) {
        FrameMeasure::SkipWithError(state, "no software renderer");
        return;
    }
    TextStyle style;
    style.fontSize = px;
    style.wrapWidth = px * 3;
    TextRasterizer rasterizer;
    Bitmap bitmap;
    // The values are made before they are measured: making the string is the caller's cost.
    const int count = kWarmUpChanges + static_cast<int>(state.max_iterations);
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) values.push_back(value(i));
    int next = 0;
    auto change = [&] {
        rasterizer.RenderInto(bitmap, style, values[static_cast<size_t>(next++)], true);
        const Rect at{900, 500, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
        for (int frame = 0; frame < framesPerValue; ++frame) {
            target.renderer().DrawBitmap(bitmap, at, angle, {at.width / 2, at.height / 2}, Color::White(), false, false);
            target.renderer().Present();
        }
    };
    for (int i = 0; i < kWarmUpChanges; ++i) change();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    const uint64_t a0 = AllocationCounter::Count();
    AllocationCounter::SetTracing(true);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        change();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        times.push_back(t);
    }
    AllocationCounter::SetTracing(false);
    state.counters["median_us"] = FrameMeasure::Median(times) * 1e6;
    state.counters["allocs_per_change"] =
        static_cast<double>(AllocationCounter::Count() - a0) / static_cast<double>(times.size());
    FrameMeasure::SetTimes(times);
    FrameMeasure::SetLabel(state, std::to_string(px) + " px" + (angle != 0 ? ", turned" : ""));
}

void Change(benchmark::State& state, std::string (*value)(int), int px, float angle) {
    FrameMeasure::Isolated(state, [&] { ChangeHere(state, value, px, angle, angle != 0 ? 3 : 1); });
}
} // namespace

BENCHMARK_CAPTURE(Change, Score_54, &Score, 54, 0.f)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Change, Score_54_turned, &Score, 54, 180.f)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Change, Timer_66, &Timer, 66, 0.f)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Change, TaggedScore_30, &TaggedScore, 30, 0.f)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
