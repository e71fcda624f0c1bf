/*
 * Empties gDocFile before the pad is fetched and shown, so neither step finds a document named.
 */
#include "records/editorpad.h"

#include "core/globals.h"
#include "documents/notepadfrm.h"
#include "platform/ui/forms.h"

void OpenBlankEditorPad() {
    gDocFile.clear();
    ui::Forms::show(ui::Forms::get<NotepadFrm>());
}
