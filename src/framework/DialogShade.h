#pragma once
// A full-screen veil drawn over the field while one of its dialogs is shown. The field's sprites
// always draw before the interface, so a dialog covers them where it lies; around it the round's
// controls (a jump button, a tile) would still show at full strength, as if on top of or beside
// the dialog. The veil fades them back. It sits below the interface the round keeps using (the
// close button, the score row) and below the dialogs, and takes no touch.
#include <vector>

#include "platform/ui/Image.h"

class DialogShade : public ComponentBase<DialogShade, Image> {
public:
    std::vector<const Object*> dialogs;  // the veil shows while any of them is shown

    bool AnyDialogShown() const;
    void Draw(const RenderContext& ctx) const override;
    void RemapReferences(const CloneMap& map) override;
};
