// The benchmarks' own main: Google Benchmark's console output, then the short table.
#include <benchmark/benchmark.h>

#include <iostream>

#include "BenchTable.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print(std::cout);
    benchmark::Shutdown();
    return 0;
}
