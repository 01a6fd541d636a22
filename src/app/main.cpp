/*
 * Turns the command line into the process's exit code: 2 with the error and usage on stderr for a
 * bad line, 0 after printing the version or help, else whatever the launcher returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Launcher.h"
#include "platform/sdl/StartupClock.h"

int main(int argc, char** argv) {
    const StartupClock clock;  // first thing: the fallback start time if /proc cannot be read
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine cl = CommandLine::Parse(args);
    const char* program = argc > 0 ? argv[0] : "vornask";
    if (!cl.ok()) {
        std::fprintf(stderr, "vornask: %s\n\n%s", cl.error().c_str(), CommandLine::Usage(program).c_str());
        return 2;
    }
    // When both options are set, only the version is printed.
    if (cl.options().version) {
        std::printf("vornask %s\n", VORNASK_VERSION);
        return 0;
    }
    if (cl.options().help) {
        std::fputs(CommandLine::Usage(program).c_str(), stdout);
        return 0;
    }
    return Launcher::Run(cl.options(), clock);
}
