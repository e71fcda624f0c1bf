#pragma once
// The end of a record window's print command, once its template is merged: the document handed
// to the editor pad when the clerk previews, else printed on the default printer under the wait
// window, a second after that window shows.
#include <QString>
#include <optional>

class RecordWindow;
namespace rtf {
class RichTextBox;
}

namespace records {

struct DefaultPrint {
    std::optional<int> copies;            // set into gCopies right before printing
    bool bar = false;                     // the wait window shows its (empty) bar
    bool dropHandOver = false;            // no hand-over file stays named (gDocFile)
    const RecordWindow *window = nullptr; // nothing printed once it was closed meanwhile
};

// True when the document went to the printer (whether or not the printer took it).
bool previewOrPrint(rtf::RichTextBox &body, const QString &jobName, const DefaultPrint &how = {});

} // namespace records
