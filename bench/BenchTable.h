#pragma once
// The console reporter that also keeps the figures, to end the run with one short table: frame
// costs beside the empty-scene floor, allocations, scene switches, start-up, and what was skipped.
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

class BenchTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Print(std::ostream& out) const;

private:
    struct Result {
        std::string kind;  // "Tick", "Render", "SceneSwitch", "Startup"
        std::string name;  // what follows the kind: "GameBombs_6"
        std::string label;
        std::map<std::string, double> counters;
        double realTime = 0;  // per iteration, in the benchmark's unit
        std::string skipped;  // why, when it did not run
    };
    const Result* Find(const std::string& kind, const std::string& name) const;
    // The figures beside their goals.
    void PrintGoals(std::ostream& out) const;

    std::vector<Result> results_;
};
