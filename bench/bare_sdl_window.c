/* The SDL floor of the whole-program benchmarks: the least an SDL program does to show a
 * window of the viewer's client size through a software window surface, set up as the viewer
 * sets SDL up (video only, no input method or Compose table). It draws no text: every expose
 * and key fills the surface and presents it, Esc exits. With TAVRUNE_FRAME_STAMPS set, each
 * present writes "frame <monotonic ns>" on stderr, as the viewer does. */
#define _POSIX_C_SOURCE 200809L
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { Width = 900, Height = 619 };

static void stampFrame(void)
{
    if (getenv("TAVRUNE_FRAME_STAMPS") == NULL)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(stderr, "frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(stderr);
}

static void present(SDL_Window* window, Uint8 grey)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == NULL)
        return;
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, grey, grey, grey));
    if (SDL_UpdateWindowSurface(window) == 0)
        stampFrame();
}

int main(void)
{
    setenv("XMODIFIERS", "@im=none", 1);
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare SDL window", (mode.w - Width) / 2,
                                          (mode.h - Height) / 2, Width, Height, 0);
    if (window == NULL)
        return 1;
    Uint8 grey = 32;
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
            break;
        if (event.type == SDL_KEYDOWN ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED))
            present(window, grey = (Uint8)(grey ^ 16));
    }
    SDL_Quit();
    return 0;
}
