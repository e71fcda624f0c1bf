/*
 * Ties each form class of the documents layer to the name it is looked up by. The names have to
 * match the strings used elsewhere: the editor, for one, opens the label dialog through
 * ui::Forms::byName with "LabelFrm", so registration must have run before such a lookup and a
 * renamed entry would break it.
 */
#include "documents/documentsforms.h"

#include "documents/camerafrm.h"
#include "documents/editor.h"
#include "documents/headerfrm.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/picview.h"
#include "documents/postit.h"
#include "documents/printfrm.h"
#include "documents/query.h"
#include "documents/twocols.h"
#include "platform/ui/forms.h"

void registerDocumentsForms() {
    ui::Forms::registerForm<Editor>(QStringLiteral("Editor"));
    ui::Forms::registerForm<PrintFrm>(QStringLiteral("PrintFrm"));
    ui::Forms::registerForm<PicView>(QStringLiteral("PicView"));
    ui::Forms::registerForm<camerafrm>(QStringLiteral("camerafrm"));
    ui::Forms::registerForm<HeaderFrm>(QStringLiteral("HeaderFrm"));
    ui::Forms::registerForm<NotepadFrm>(QStringLiteral("NotepadFrm"));
    ui::Forms::registerForm<LabelFrm>(QStringLiteral("LabelFrm"));
    ui::Forms::registerForm<TwoCols>(QStringLiteral("TwoCols"));
    ui::Forms::registerForm<query>(QStringLiteral("query"));
    ui::Forms::registerForm<Postit>(QStringLiteral("Postit"));
}
