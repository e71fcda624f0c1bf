/*
 * Turns a stored certificate into print: the type letter picks the template's file name, and the
 * merge fills the box it is given, header codes first and then the columns of the current row.
 * Only TYPE is changed on its way into the box, from its letter to its words.
 */
#include "certificates/certificateprint.h"

#include "core/globals.h"
#include "documents/templatemerge.h"
#include "records/cataloguemerge.h"

namespace certificates {

QString templateFileFor(const QString &typeText) {
    // Empty text gives a null QChar, which fails the letter-or-digit test below, as does the "<"
    // of "<select>".
    const QChar letter = typeText.isEmpty() ? QChar() : typeText.at(0);
    // A first character that is no letter or digit could lead the name out of the folder.
    if (letter.unicode() > 127 || !letter.isLetterOrNumber()) return {};
    return QStringLiteral("cert") + letter + QStringLiteral(".rtf");
}

QString typeWords(const QString &stored) {
    static const struct {
        const char *code, *words;
    } kWords[] = {{"O", "OCCUPANCY"},
                  {"C", "COMPLIANCE"},
                  {"D", "DISAPPROVAL"},
                  {"A", "ARCH./ENGNR"},
                  {"F", "FIRE CODE"}};
    for (const auto &w : kWords)
        if (stored == QLatin1String(w.code)) return QString::fromLatin1(w.words);
    return stored;
}

void mergeCertificate(rtf::RichTextBox &box, db::Recordset *rs) {
    records::MergeRecordHeader(box);
    records::MergeCatalogueRow(box, rs, [](const QString &column, const QString &value) {
        return column == QLatin1String("TYPE") ? typeWords(value) : value;
    });
}

} // namespace certificates
