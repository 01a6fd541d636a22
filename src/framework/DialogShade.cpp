#include "DialogShade.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"

bool DialogShade::AnyDialogShown() const {
    for (const Object* d : dialogs)
        if (d && d->activeInHierarchy()) return true;
    return false;
}

void DialogShade::Draw(const RenderContext& ctx) const {
    // Decided at drawing time, so the veil comes and goes in the very frame a dialog does.
    if (AnyDialogShown()) Image::Draw(ctx);
}

void DialogShade::RemapReferences(const CloneMap& map) {
    Image::RemapReferences(map);
    for (const Object*& d : dialogs) d = map.Remap(d);
}
