#pragma once
// The section-block-lot parcel key in its shapes: the stored key (eight upper-case parts
// SEC-SUD-SECA-BLK-LOT-LOD-SUB-SED, "0" for an empty part), the five key boxes of a record
// form (Text1 indexes 2 Section, 3 Block, 4 Lot, 5 Sublot 1, 6 Sublot 2), the display key
// and the tax roll's print key. No database is involved, except for currentSBL's row.
//
// Text arguments are by reference where the conversion writes its normalised text back;
// callers rely on that. The && overloads take temporaries (the written-back text is lost).
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

namespace db {
class Recordset;
}

// The texts of a form's five key boxes, in box order.
struct SBLBoxes {
    QString section; // Text1(2): SEC, or SEC "." SUD
    QString block;   // Text1(3)
    QString lot;     // Text1(4)
    QString sublot1; // Text1(5)
    QString sublot2; // Text1(6)
};

// The result of a failed conversion to a display key or a stored key.
inline const QString kInvalidSBL = QStringLiteral("invalid SBL");

QString cleanSBL(QString &text);
QString cleanSBL(QString &&text);
QString TrimSBL(QString &key);
QString TrimSBL(QString &&key);
// A row's parcel as the listings print it: SEC (a blank one stays blank), "." and SUD when SUD
// is neither empty nor "0", then "-" and the block, lot and two sublots, each "0" when blank;
// trailing "-0" parts dropped by TrimSBL ("12.1-3-45", "12-3-4").
QString ReportSBL(const QString &sec, const QString &sud, const QString &blk, const QString &lot,
                  const QString &lod, const QString &sub);
QString mysbl2SBL(QString &key);
QString mysbl2SBL(QString &&key);
// Appends mysbl2SBL of a stored key to out. A plain key (eight parts of one to six ASCII
// letters or digits, most stored keys) is converted in one pass without building its parts;
// any other key goes through mysbl2SBL. The bytes are the key in UTF-8.
void appendPrintKey(QStringView key, QString &out);
void appendPrintKey(QByteArrayView utf8Key, QString &out);
QString myssbl2SBL(QString &printKey);
QString myssbl2SBL(QString &&printKey);

// The stored key of the current row of a recordset with the eight part columns; "0" for a
// part that is Null, empty, missing from the table, or when there is no current row.
QString currentSBL(db::Recordset &rs);
// The same from a reader of the part columns by name, which answers "" for a part it cannot
// read (a report that has found its columns once).
QString currentSBL(const std::function<QString(const char *column)> &read);

// Box-level forms of the form operations below.
QString MakeSBL(const SBLBoxes &boxes);
QString SBL2SQL(const SBLBoxes &boxes, QString &condition);
bool SBLfilled(const SBLBoxes &boxes);
// The box texts that show a key; the key is written back upper case and cleaned.
SBLBoxes ExtractSBL(QString &key);

// A form's key boxes are its text-box array Text1 (Text2 in the global key change), indexed
// by control index.
template <class Array> SBLBoxes sblBoxesOf(const Array &box) {
    return {box[2]->text(), box[3]->text(), box[4]->text(), box[5]->text(), box[6]->text()};
}
template <class Array> void showSBLBoxes(Array &box, const SBLBoxes &texts) {
    box[2]->setText(texts.section);
    box[3]->setText(texts.block);
    box[4]->setText(texts.lot);
    box[5]->setText(texts.sublot1);
    box[6]->setText(texts.sublot2);
}

template <class Form> QString MakeSBL(const Form &form) {
    return MakeSBL(sblBoxesOf(form.Text1));
}
template <class Form> QString MakeSBL2(const Form &form) {
    return MakeSBL(sblBoxesOf(form.Text2));
}
template <class Form> QString SBL2SQL(const Form &form, QString &condition) {
    return SBL2SQL(sblBoxesOf(form.Text1), condition);
}
template <class Form> bool SBLfilled(const Form &form) {
    return SBLfilled(sblBoxesOf(form.Text1));
}
template <class Form> void ExtractSBL(Form &form, QString &key) {
    showSBLBoxes(form.Text1, ExtractSBL(key));
}
template <class Form> void ExtractSBL(Form &form, QString &&key) {
    ExtractSBL(form, key);
}
