/*
 * Describes the four locators as data and turns their boxes into search conditions. Each
 * constructor passes a Setup to Locator, which later calls condition() on a search; an empty
 * string from it means that no query runs. The three parcel dialogs start from parcelSetup() and
 * replace what differs, while the contact dialog fills a fresh Setup. In each Setup the titles and
 * widths must match in number, with one layout field fewer, since the first column is the row's
 * key.
 */
#include "parcels/locators.h"

#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "records/examplesearch.h"

#include <QLineEdit>

namespace {

const QString kGeneralHelp = QStringLiteral(
    "It is recommended that you be as general as possible. For example, instead of entering "
    "\"Oak Lane\" simply enter \"Oak.\" This way, was the address entered slightly differently, "
    "the program still be able to give you choices with similar occurences.");

// The column is a fixed name in each call here; the typed text reaches the condition through
// containsPattern().
QString contains(const QString &column, const QString &text) {
    return column + QStringLiteral(" LIKE ") + records::containsPattern(text);
}

Locator::Setup parcelSetup(const QString &caption) {
    Locator::Setup s;
    s.caption = caption;
    s.database = QStringLiteral("sbl.mdb");
    s.table = QStringLiteral("SBL");
    s.order = QStringLiteral("SBLF");
    s.lookTip = QStringLiteral(" Find Specific SBL  ");
    s.help = kGeneralHelp;
    // Five titles stand over the hidden key and the four layout fields. The first " S-B-L " heads
    // the key itself, the second its display form.
    s.titles = {QStringLiteral(" S-B-L "), QStringLiteral(" S-B-L "), QStringLiteral(" Location "),
                QStringLiteral(" Association "), QStringLiteral(" Permit ")};
    s.widths = {100, 1560, 2500, 2000, 1000};
    s.layout.fields = {SblListLayout::kDisplayKey, QStringLiteral("LOCN1"), QStringLiteral("ASSOC"),
                       QStringLiteral("PERMIT")};
    return s;
}

Locator::Setup addressSetup() {
    Locator::Setup s = parcelSetup(QStringLiteral("    Address Locator"));
    s.layout.anyOther = true;
    return s;
}

Locator::Setup keySetup() {
    Locator::Setup s = parcelSetup(QStringLiteral("    S-B-L Locator"));
    s.noMatchMessage = QStringLiteral("No matching SBL found.");
    s.help = QStringLiteral(
        "Enter SBL to locate. The locator will accept partial searches. For example, an entry "
        "of 1 and 1 for Section and Block will list all parcels beginning with the number 1 on "
        "the Section and Block. The locator will then be able to give you choices with similar "
        "occurences.");
    // Titles, widths and fields are replaced together to stay in step: three titles, three widths,
    // and two fields after the key.
    s.titles = {QStringLiteral(" S-B-L "), QStringLiteral(" S-B-L "), QStringLiteral(" Location ")};
    s.widths = {100, 1800, 2900};
    s.layout.fields = {SblListLayout::kDisplayKey, QStringLiteral("LOCN1")};
    s.layout.colours = false;
    s.collapsed = 2175;
    s.expanded = 5460;
    s.keySearch = true;
    s.greyList = false;
    return s;
}

Locator::Setup taxSetup() {
    Locator::Setup s = parcelSetup(QStringLiteral("    Tax Parcel Locator"));
    s.database = QStringLiteral("rps.mdb");
    s.table = QStringLiteral("RPS");
    s.order = QStringLiteral("RSBLF");
    s.noMatchMessage = QStringLiteral("No matches found.");
    // The row key is the column that rps::RPSSBLExists() searches, so a picked row can be found
    // again in the tax roll.
    s.layout.key = QStringLiteral("RSBLF");
    // The five inherited titles and widths still apply, so the fourth entry keeps the place of the
    // " Permit " column although no field is named for it.
    s.layout.fields = {QStringLiteral("RSSBL"), QStringLiteral("RLOCN1"),
                       QStringLiteral("RCONTACT"), QString()};
    s.layout.colours = false;
    s.collapsed = 2250;
    s.expanded = 5850;
    s.contactBox = true;
    return s;
}

Locator::Setup contactSetup() {
    // Starting from a fresh Setup keeps the default heights of 1950 and 5775 and leaves
    // noMatchMessage empty.
    Locator::Setup s;
    s.caption = QStringLiteral("    Contact Locator");
    s.database = QStringLiteral("cont.mdb");
    s.table = QStringLiteral("CONBASE");
    s.order = QStringLiteral("CINSCO1");
    s.lookTip = QStringLiteral(" Find Contacts ");
    s.help = QStringLiteral(
        "It is recommended that you be as general as possible. For example, instead of entering "
        "\"John Smith\" simply enter \"Smith.\" This way, was the contact entered slightly "
        "differently (e.g. Jonathan), the program still be able to give you choices with "
        "similar occurences.");
    s.titles = {QStringLiteral(" SEQ "), QStringLiteral(" Contact "), QStringLiteral(" Address "),
                QStringLiteral(" Assoc.Permit "), QStringLiteral(" Notes ")};
    s.widths = {100, 2000, 3200, 1400, 3200};
    s.layout.key = QStringLiteral("SEQ");
    s.layout.fields = {QStringLiteral("CINSCO1"), QStringLiteral("CIADDR1"),
                       QStringLiteral("RECNO"), QStringLiteral("CINOTES")};
    s.layout.colours = false;
    return s;
}

} // namespace

adloc::adloc(QWidget *parent) : Locator(addressSetup(), parent) {
    setObjectName(QStringLiteral("adloc"));
}

QString adloc::condition() {
    // Trimming makes a box of blanks count as empty, so it does not start a search over the whole
    // table.
    const QString text = Text1[0]->text().trimmed();
    return text.isEmpty() ? QString() : contains(QStringLiteral("LOCN1"), text);
}

sblloc::sblloc(QWidget *parent) : Locator(keySetup(), parent) {
    setObjectName(QStringLiteral("sblloc"));
}

QString sblloc::condition() {
    SBLBoxes boxes = sblBoxesOf(Text1);
    // The parts are trimmed in place before the test and before the key is built, so blanks
    // neither pass as input nor get into the key.
    for (QString *part : {&boxes.section, &boxes.block, &boxes.lot, &boxes.sublot1, &boxes.sublot2})
        *part = part->trimmed();
    if ((boxes.section + boxes.block + boxes.lot + boxes.sublot1 + boxes.sublot2).isEmpty())
        return {};
    // The search key replaces any earlier pick, so pickedKey() returns what was typed until a row
    // is clicked.
    picked_ = TrimSBL(MakeSBL(boxes));
    return contains(QStringLiteral("SBLF"), picked_);
}

rpsloc::rpsloc(QWidget *parent) : Locator(taxSetup(), parent) {
    setObjectName(QStringLiteral("rpsloc"));
}

QString rpsloc::condition() {
    const QString location = Text1[0]->text().trimmed();
    const QString contact = Text2->text().trimmed();
    // Two filled boxes give two conditions joined by AND, so a row must meet both. One filled box
    // gives its condition alone, and none gives "", which stops the search.
    QStringList parts;
    if (!location.isEmpty()) parts << contains(QStringLiteral("RLOCN1"), location);
    if (!contact.isEmpty()) parts << contains(QStringLiteral("RASSOC"), contact);
    return parts.join(QStringLiteral(" AND "));
}

conloc::conloc(QWidget *parent) : Locator(contactSetup(), parent) {
    setObjectName(QStringLiteral("conloc"));
}

QString conloc::condition() {
    const QString text = Text1[0]->text().trimmed();
    return text.isEmpty() ? QString() : contains(QStringLiteral("CINSCO1"), text);
}

QString conloc::getdata(const QString &field) {
    try {
        const QVariant v = data2.Recordset().Fields(field).Value();
        return v.isNull() || !v.isValid() ? QString() : v.toString();
    } catch (const db::Error &) {
        // A failing column reads as empty, like a Null, so handBack() can go on to the next
        // column. The caller must already have placed data2 on the wanted row.
        return {};
    }
}
