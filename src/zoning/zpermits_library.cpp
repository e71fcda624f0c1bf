// The permit's record library: its documents and pictures under the code "08" and the permit
// number of box 1. The viewer steps and adds through the window's PrevDoc, NextDoc and
// loadp_Click.
#include "records/textbox.h"
#include "zoning/zpermits.h"

std::optional<QString> ZPermits::libraryKey() const {
    return Text1[1]->text();
}
