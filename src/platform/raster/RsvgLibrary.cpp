/*
 * Loads librsvg at run time and fills a table of function pointers, shared by the whole program.
 * The first Get() runs Open(), and its outcome, success or nullptr, is kept for later calls, so a
 * failed load is not tried again.
 */
#include "RsvgLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace {
constexpr const char* kFile = "librsvg-2.so.2";

template <class F>
bool Find(void* handle, const char* name, F& out) {
    // The cast takes its type from the field passed in, so name and field must belong together;
    // dlsym cannot check that.
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) Log::Error(std::string("SVG library: no ") + name + " in " + kFile + "; SVG art cannot be drawn");
    return out != nullptr;
}
} // namespace

const RsvgLibrary* RsvgLibrary::Get() {
    // Thread-safe once: sprites may be drawn from more than one thread.
    static const RsvgLibrary* const library = [] {
        static RsvgLibrary lib;
        return lib.Open() ? &lib : nullptr;
    }();
    return library;
}

bool RsvgLibrary::Open() {
    // Kept open for the rest of the run: any later sprite may need it.
    void* h = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        Log::Error(std::string("SVG library: cannot open ") + kFile + ": " + (why ? why : "?") +
                   "; SVG art cannot be drawn");
        return false;
    }
    // The chain stops at the first missing function, so one error is logged and the later pointers
    // stay null.
    return Find(h, "rsvg_handle_new_from_data", handle_new_from_data) &&
           Find(h, "rsvg_handle_get_intrinsic_dimensions", handle_get_intrinsic_dimensions) &&
           Find(h, "rsvg_handle_get_intrinsic_size_in_pixels", handle_get_intrinsic_size_in_pixels) &&
           Find(h, "rsvg_handle_render_document", handle_render_document) &&
           Find(h, "g_object_unref", object_unref) && Find(h, "g_error_free", error_free);
}
