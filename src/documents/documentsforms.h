#pragma once
// Registers the windows of the documents layer under their form names ("Editor", "PrintFrm",
// "PicView", "camerafrm", "HeaderFrm", "NotepadFrm", "LabelFrm", "TwoCols", "query", "Postit"),
// so that callers reaching them by name and by class share one default instance.
void registerDocumentsForms();
