#pragma once
// What the picture and document viewer asks of the record window whose library it shows: step
// to the neighbouring file and add a file. Each of these calls shows the result through the
// viewer again (PicView::showp); loadp_Click leaves the new file's full path in gPassText.
class QWidget;

class RecordLibraryHost {
public:
    virtual ~RecordLibraryHost() = default;
    virtual void PrevDoc() = 0;
    virtual void NextDoc() = 0;
    // Adds a file from a file dialog, or from the scanner while gLibAdded is True.
    virtual void loadp_Click() = 0;
};

// The registered name of the record window that owns the library of a module ("APermits" for
// module 1); empty for a module whose library the viewer cannot step or add to.
const char *recordWindowName(int module);
// That window when it is loaded and keeps a library, else null.
RecordLibraryHost *recordLibraryHost(int module);
