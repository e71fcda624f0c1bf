// The incident's record library: its documents and pictures under the code "05" and the
// incident number exactly as the number box shows it. The viewer steps and adds through the
// window's PrevDoc, NextDoc and loadp_Click.
#include "records/textbox.h"
#include "violations/cviolations.h"

std::optional<QString> CViolations::libraryKey() const {
    return Text1[0]->text();
}
