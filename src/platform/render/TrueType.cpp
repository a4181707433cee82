/*
 * Fills one process-wide table of SDL_ttf function pointers on first use.
 */
#include "platform/render/TrueType.h"

#include "platform/sdl/LoadedLibrary.h"

namespace engine {

const TrueType* TrueType::Get() {
  static TrueType ttf;
  // A static, so loading is tried once and a failure is remembered: later calls return null
  // without trying again.
  static const bool loaded = LoadCompanionLibrary(
      "SDL2_ttf", LibraryFunction{"TTF_Init", ttf.Init}, LibraryFunction{"TTF_Quit", ttf.Quit},
      LibraryFunction{"TTF_OpenFont", ttf.OpenFont}, LibraryFunction{"TTF_CloseFont", ttf.CloseFont},
      LibraryFunction{"TTF_FontLineSkip", ttf.FontLineSkip}, LibraryFunction{"TTF_FontAscent", ttf.FontAscent},
      LibraryFunction{"TTF_SizeUTF8", ttf.SizeUTF8}, LibraryFunction{"TTF_RenderUTF8_Blended", ttf.RenderUTF8Blended});
  return loaded ? &ttf : nullptr;
}

}  // namespace engine
