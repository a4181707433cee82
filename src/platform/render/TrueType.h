#pragma once

#include <SDL2/SDL_ttf.h>

namespace engine {

// SDL_ttf's functions, loaded when the first render context is made: a run that draws
// nothing (a headless run without a screenshot) never loads the font library nor the half
// dozen libraries behind it.
struct TrueType {
  decltype(&TTF_Init) Init;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFont) OpenFont;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  decltype(&TTF_FontAscent) FontAscent;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8Blended;

  // The functions, loaded on the first call; null, with SDL_GetError saying why, when the
  // library or one of them cannot be found.
  static const TrueType* Get();
};

}  // namespace engine
