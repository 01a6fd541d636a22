/*
 * Collects each benchmark run while the console output goes on as usual, then prints a summary
 * built by looking the runs up again. ReportRuns turns each run into a Result keyed by kind and
 * name, and Print and PrintGoals join related results, such as a scene's Tick and Render, through
 * Find. Print must come after the benchmarks have run, since it reads only what was stored. A
 * figure that is absent travels as -1 and is shown as "-" wherever it passes through a cell
 * helper, so a filtered run still gives a table.
 */
#include "BenchTable.h"

#include <algorithm>
#include <cstdio>

void BenchTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates over repetitions (mean, median, deviation) arrive here as runs too; keeping
        // them would add extra rows under the same name.
        if (run.run_type != Run::RT_Iteration) continue;
        Result r;
        const std::string& fn = run.run_name.function_name;
        // "Tick/GameAreas_1" splits into kind "Tick" and name "GameAreas_1". Without a slash, as
        // in "Headless", find gives npos, so the whole text becomes the kind and the name stays
        // empty.
        const size_t slash = fn.find('/');
        r.kind = fn.substr(0, slash);
        r.name = slash == std::string::npos ? "" : fn.substr(slash + 1);
        r.label = run.report_label;
        for (const auto& [key, counter] : run.counters) r.counters[key] = counter.value;
        r.realTime = run.GetAdjustedRealTime();
        // A non-empty text is what marks a result as skipped in the rest of the class; there is no
        // separate flag.
        if (run.error_occurred) r.skipped = run.error_message;
        results_.push_back(std::move(r));
    }
    // The base class still prints its own lines, including those for the aggregates left out
    // above.
    ConsoleReporter::ReportRuns(runs);
}

// Returns the first match in the order of running, so with repetitions the first one supplies the
// figures. The pointer leads into results_ and holds only until that vector grows.
const BenchTable::Result* BenchTable::Find(const std::string& kind, const std::string& name) const {
    for (const Result& r : results_)
        if (r.kind == kind && r.name == name) return &r;
    return nullptr;
}

void BenchTable::Print(std::ostream& out) const {
    // Gives -1 for a missing result, a skipped one or an unknown key, so callers can pass Find's
    // answer on without testing for null. This works because the figures looked up are never below
    // zero themselves.
    auto counter = [](const Result* r, const char* key) {
        if (!r || !r->skipped.empty()) return -1.0;
        const auto it = r->counters.find(key);
        return it == r->counters.end() ? -1.0 : it->second;
    };
    // The test for a negative value comes before formatting, so -1 never shows up as a number.
    auto cell = [](double v, const char* format) {
        char buf[32];
        if (v < 0) return std::string("-");
        std::snprintf(buf, sizeof buf, format, v);
        return std::string(buf);
    };
    char line[256];
    out << "\n";
    // A run filtered down to, say, start-up benchmarks has no Tick results and gets no frame
    // heading.
    const bool frames = std::any_of(results_.begin(), results_.end(), [](const Result& r) { return r.kind == "Tick"; });
    if (frames) {
        out << "Frame at 1920x1080, headless (medians; x = times the empty scene's figure)\n";
        std::snprintf(line, sizeof line, "%-28s %10s %7s %11s %7s %12s %12s %12s\n", "", "tick us", "x", "render us",
                      "x", "allocs/tick", "(no input)", "allocs/draw");
        out << line;
    }
    // The empty scene is the divisor for both "x" columns. If it was not run, ft and fr are -1 and
    // the ratios below become "-" instead of negative numbers.
    const Result* floorTick = Find("Tick", "Empty");
    const Result* floorRender = Find("Render", "Empty");
    const double ft = counter(floorTick, "median_us"), fr = counter(floorRender, "median_us");
    std::vector<std::string> skipped;
    for (const Result& r : results_) {
        if (r.kind != "Tick") continue;
        // Tick results drive the rows; the Render partner may be null, which only blanks its
        // columns.
        const Result* render = Find("Render", r.name);
        if (!r.skipped.empty()) {
            skipped.push_back(r.name + ": " + r.skipped);
            continue;
        }
        const double t = counter(&r, "median_us"), d = counter(render, "median_us");
        // Cuts the label before ", scripted". If that text is absent, find returns npos and substr
        // keeps the whole label.
        const std::string name = r.name == "Empty" ? "empty scene (the floor)" : r.label.substr(0, r.label.find(", scripted"));
        // With a tick of 250 us over a floor of 50 us the first ratio reads 5.0; the empty scene's
        // own row reads 1.0.
        std::snprintf(line, sizeof line, "%-28s %10s %7s %11s %7s %12s %12s %12s\n", name.c_str(),
                      cell(t, "%.1f").c_str(), cell(ft > 0 && t >= 0 ? t / ft : -1, "%.1f").c_str(),
                      cell(d, "%.0f").c_str(), cell(fr > 0 && d >= 0 ? d / fr : -1, "%.1f").c_str(),
                      cell(counter(&r, "allocs_per_tick_play"), "%.2f").c_str(),
                      cell(counter(&r, "allocs_per_tick_idle"), "%.2f").c_str(),
                      cell(counter(render, "allocs_per_render"), "%.2f").c_str());
        out << line;
    }
    if (frames)
        out << "(allocations during play count the script player's own log line when a piece of play ends)\n";
    // Only benchmarks that report an "armies" counter get this line. The drawn figure comes from
    // the Render result, the average and the maximum from the Tick of the same name.
    for (const Result& r : results_)
        if (r.kind == "Render" && r.skipped.empty() && r.counters.count("armies")) {
            const Result* tick = Find("Tick", r.name);
            std::snprintf(line, sizeof line,
                          "%s: %.0f armies on the field as drawn; during the timed ticks %.1f on average, %.0f at most\n",
                          r.label.substr(0, r.label.find(", 1920x1080")).c_str(), counter(&r, "armies"),
                          counter(tick, "armies"), counter(tick, "armies_most"));
            out << line;
        }
    // A second pass, so that scene switches follow the frame rows. For the other kinds listed it
    // only gathers the reasons for skipping, which are printed at the very end.
    for (const Result& r : results_) {
        if (r.kind == "SceneSwitch") {
            if (!r.skipped.empty()) {
                skipped.push_back("switch " + r.name + ": " + r.skipped);
                continue;
            }
            std::snprintf(line, sizeof line, "Scene switch %-30s median %6.1f ms (the first, cold: %.1f ms)\n",
                          r.label.c_str(), counter(&r, "median_ms"), counter(&r, "first_ms"));
            out << line;
        } else if (r.kind == "Headless" || r.kind == "WindowAgainstBare" || r.kind == "Idle" ||
                   r.kind == "SteadyWindow" || r.kind == "RenderLaunchQuestion") {
            if (!r.skipped.empty()) skipped.push_back(r.kind + " " + r.name + ": " + r.skipped);
        }
    }
    // The name is empty because this benchmark is registered without a slash. The first figure is
    // its counter, the second the measured time of the whole iteration.
    if (const Result* h = Find("Headless", ""); h && h->skipped.empty()) {
        std::snprintf(line, sizeof line, "Start-up to the first frame, headless  %6.1f ms (whole process %.1f ms)\n",
                      counter(h, "first_frame_ms"), h->realTime);
        out << line;
    }
    if (const Result* w = Find("WindowAgainstBare", ""); w && w->skipped.empty()) {
        std::snprintf(line, sizeof line,
                      "Start-up to the first frame, window    %6.1f ms, a first start %.1f ms; bare SDL window %.1f ms\n",
                      counter(w, "first_frame_ms"), counter(w, "first_frame_cold_ms"), counter(w, "bare_first_frame_ms"));
        out << line;
    }
    PrintGoals(out);
    for (const std::string& s : skipped) out << "Skipped: " << s << "\n";
}

// Prints every row whether or not its benchmark ran. The goals are plain text beside the figures:
// nothing here compares the two or passes judgement.
void BenchTable::PrintGoals(std::ostream& out) const {
    auto value = [this](const char* kind, const char* name, const char* key) {
        const Result* r = Find(kind, name);
        if (!r || !r->skipped.empty()) return -1.0;
        const auto it = r->counters.find(key);
        return it == r->counters.end() ? -1.0 : it->second;
    };
    auto cell = [](double v, const char* format) {
        char buf[32];
        if (v < 0) return std::string("-");
        std::snprintf(buf, sizeof buf, format, v);
        return std::string(buf);
    };
    // Each half is formatted on its own, so one missing figure gives for example "3.10 ms / -".
    auto pair = [&](double a, double b, const char* format) { return cell(a, format) + " / " + cell(b, format); };
    // A missing part makes the whole sum missing; plainly adding 2.0 and -1 would give 1.0, which
    // looks like a real figure.
    auto sum = [](double a, double b) { return a < 0 || b < 0 ? -1.0 : a + b; };
    struct Row {
        const char* what;
        std::string figure;
        const char* goal;
    };
    // Dividing by 1e3 turns microseconds into milliseconds. It is harmless to the missing mark: -1
    // becomes -0.001, still negative, and so still prints as "-".
    const Row rows[] = {
        {"idle start screen, launch question shown, CPU of all threads",
         cell(value("Idle", "StartScreen", "cpu_percent"), "%.1f %%"), "< 2 %"},
        {"idle launcher", cell(value("Idle", "Launcher", "cpu_percent"), "%.1f %%"), "< 2 %"},
        {"idle minigame start dialog (Squares)", cell(value("Idle", "GameSquares_StartDialog", "cpu_percent"), "%.1f %%"),
         "< 2 %"},
        {"Runners, software render at 1920x1080 (1 / 6 players)",
         pair(value("Render", "GameRunners_1", "median_us") / 1e3, value("Render", "GameRunners_6", "median_us") / 1e3,
              "%.2f ms"),
         "<= 8 ms"},
        {"start screen, software render at 1920x1080 (question / menu)",
         pair(value("RenderLaunchQuestion", "", "median_us") / 1e3, value("Render", "StartScreen_6", "median_us") / 1e3,
              "%.2f ms"),
         "<= 8 ms"},
        {"windowed start screen at 1920x1080, drawn every frame",
         cell(value("SteadyWindow", "StartScreen", "fps"), "%.1f fps"), "60 fps"},
        {"heap allocations per steady frame, tick + draw (Castles / Squares)",
         pair(sum(value("Tick", "GameCastles_1", "allocs_per_tick_idle"), value("Render", "GameCastles_1", "allocs_per_render")),
              sum(value("Tick", "GameSquares_1", "allocs_per_tick_idle"), value("Render", "GameSquares_1", "allocs_per_render")),
              "%.2f"),
         "0"},
        {"start-up to the first frame against the bare window (later / first start)",
         pair(value("WindowAgainstBare", "", "ratio"), value("WindowAgainstBare", "", "ratio_cold"), "%.2fx"), "<= 1.3x"},
        {"frames over 20 ms in a steady 60 Hz window",
         cell(value("SteadyWindow", "StartScreen", "over_20ms_percent"), "%.1f %%"), "< 1 %"},
    };
    char line[256];
    out << "\nThe frame path against its goals\n";
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "  %-76s %-22s goal %s\n", r.what, r.figure.c_str(), r.goal);
        out << line;
    }
    const double p50 = value("SteadyWindow", "StartScreen", "p50_ms"), p95 = value("SteadyWindow", "StartScreen", "p95_ms"),
                 p99 = value("SteadyWindow", "StartScreen", "p99_ms");
    // The median stands for all three percentiles: only it is tested, so a benchmark that records
    // p50_ms must record p95_ms and p99_ms as well.
    if (p50 >= 0) {
        std::snprintf(line, sizeof line, "  (steady window frame times: median %.2f ms, 95th %.2f ms, 99th %.2f ms)\n", p50,
                      p95, p99);
        out << line;
    }
    const double bareOver = value("SteadyWindow", "StartScreen", "bare_over_20ms_percent");
    // Zero is a real result here, no slow frames at all, so the test lets it through and drops
    // only the -1 of a missing figure.
    if (bareOver >= 0) {
        std::snprintf(line, sizeof line,
                      "  (a bare window clearing and presenting, right after it: %.1f %% over 20 ms, 95th %.2f ms, 99th %.2f ms)\n",
                      bareOver, value("SteadyWindow", "StartScreen", "bare_p95_ms"),
                      value("SteadyWindow", "StartScreen", "bare_p99_ms"));
        out << line;
    }
}
