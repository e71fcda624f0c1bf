#include "documents/documentsforms.h"

#include "documents/camerafrm.h"
#include "documents/editor.h"
#include "documents/headerfrm.h"
#include "documents/notepadfrm.h"
#include "documents/picview.h"
#include "documents/printfrm.h"
#include "platform/ui/forms.h"

void registerDocumentsForms() {
    ui::Forms::registerForm<Editor>(QStringLiteral("Editor"));
    ui::Forms::registerForm<PrintFrm>(QStringLiteral("PrintFrm"));
    ui::Forms::registerForm<PicView>(QStringLiteral("PicView"));
    ui::Forms::registerForm<camerafrm>(QStringLiteral("camerafrm"));
    ui::Forms::registerForm<HeaderFrm>(QStringLiteral("HeaderFrm"));
    ui::Forms::registerForm<NotepadFrm>(QStringLiteral("NotepadFrm"));
}
