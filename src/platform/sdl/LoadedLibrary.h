#pragma once

#include <type_traits>

namespace engine {

// Opens one of SDL's companion libraries by its base name ("SDL2_mixer"), under the file name
// the system's loader knows it by, kept open for the rest of the process; null, with
// SDL_GetError saying why, when it cannot be opened. The game opens such a library only when
// it first needs it, so that a run without sound or text never loads it and all it needs.
void* OpenCompanionLibrary(const char* name);
void* FindLibraryFunction(void* library, const char* name);

// A function to find by name, and where to keep it as the type it is declared with.
template <typename Function>
struct LibraryFunction {
  const char* name;
  Function& out;
};
// Spelled out because clang 14 deduces no template arguments for an aggregate by itself.
template <typename Function>
LibraryFunction(const char*, Function&) -> LibraryFunction<Function>;

// Opens the companion library `library` and finds every function named; false, with
// SDL_GetError saying why, when the library or any of them is missing.
template <typename... Functions>
bool LoadCompanionLibrary(const char* library, LibraryFunction<Functions>... functions) {
  void* handle = OpenCompanionLibrary(library);
  auto find = [handle](auto& function) {
    function.out =
        reinterpret_cast<std::remove_reference_t<decltype(function.out)>>(FindLibraryFunction(handle, function.name));
    return function.out != nullptr;
  };
  return handle && (find(functions) && ...);
}

}  // namespace engine
