#pragma once
// What a printed certificate takes from its row: the template picked by the type letter, the
// words a stored type prints as, and the certificate's own merge of the current row (the
// standard codes, "%sh" and the "%", "%$", "%@", "%&" codes of the certificate catalogue).
#include <QString>

namespace db {
class Recordset;
}
namespace rtf {
class RichTextBox;
}

namespace certificates {

// The template of the forms folder for the text the type box shows: "cert", its first
// character and ".rtf" ("O - Occupancy" gives certO.rtf). Empty when that character is no letter
// or digit (no file name is made of it).
QString templateFileFor(const QString &typeText);

// The words of a stored type: "OCCUPANCY", "COMPLIANCE", "DISAPPROVAL", "ARCH./ENGNR",
// "FIRE CODE" for exactly O, C, D, A and F; any other value as stored.
QString typeWords(const QString &stored);

// Merges the current row of rs (none: every column empty) into the box over the certificate
// catalogue loaded at the time, after "##", "%dl", "%ds", "%tm", "%mh", "%sh" (gPassText) and the
// name and address lines; TYPE merges as its words.
void mergeCertificate(rtf::RichTextBox &box, db::Recordset *rs);

} // namespace certificates
