// The least an SDL2 program does before its first frame here: video started
// as the game starts it (the same hint and environment), a 640 by 480 window,
// one frame of two colours presented; then it waits for its end. The bench
// times it like the game: what SDL alone costs of the game's first frame.
#include <SDL.h>

#include <cstdlib>

int main(int, char**) {
    setenv("LC_ALL", "C", 1);
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!s)
        return 1;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 120, 40));
    const SDL_Rect r = {100, 100, 200, 200};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, 20, 60, 200));
    SDL_UpdateWindowSurface(w);
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                return 0;
        SDL_Delay(16);
    }
}
