// The floor of the windowed start-up: SDL started with the game's subsystems and hints, a window
// and renderer made with the game's flags, cleared once and presented. It logs the same line as
// the game ("First frame presented after N ms"), counted the same way from process start, so the
// start-up benchmark can set one against the other in the same run. With `--steady N` it goes on
// clearing and presenting N frames at 60 Hz (frames due at fixed times, as in the game) and logs
// the share of frames over 20 ms and the percentiles: the floor of the steady-window benchmark on
// this machine under its present load.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/FrameTimeHistogram.h"
#include "platform/sdl/StartupClock.h"

namespace {
void Steady(SDL_Renderer* renderer, int frames) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 budget = static_cast<Uint64>(frequency / 60);
    FrameTimeHistogram times;
    Uint64 last = SDL_GetPerformanceCounter(), deadline = last;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i), 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint64 presented = SDL_GetPerformanceCounter();
        times.Add(static_cast<double>(presented - last) / frequency);
        last = presented;
        deadline = std::max(deadline + budget, presented);
        if (static_cast<double>(deadline - presented) > frequency / 1000.0)
            SDL_Delay(static_cast<Uint32>(static_cast<double>(deadline - presented) * 1000.0 / frequency));
    }
    std::printf("Steady frames: %.2f %% over 20 ms, median %.2f ms, 95th %.2f ms, 99th %.2f ms\n",
                times.ShareOver(20) * 100, times.PercentileMs(0.5), times.PercentileMs(0.95), times.PercentileMs(0.99));
}
} // namespace

int main(int argc, char** argv) {
    const int steadyFrames = argc == 3 && std::strcmp(argv[1], "--steady") == 0 ? std::atoi(argv[2]) : 0;
    const StartupClock clock;
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "No display available: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Vornask", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    clock.LogFirstFrame();
    if (steadyFrames > 0) Steady(renderer, steadyFrames);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
