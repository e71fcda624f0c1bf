#pragma once
// Ctrl+N of the record windows: the editor pad opened on a blank page. No document is handed
// over (gDocFile is emptied), so the pad does not reload the last one handed to it.
void OpenBlankEditorPad();
