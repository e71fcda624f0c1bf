// The permit's record library: its documents and pictures under the code "01" and the permit
// number exactly as the number box shows it.
#include "permits/apermits.h"
#include "records/textbox.h"

std::optional<QString> APermits::libraryKey() const {
    return Text1[1]->text();
}
