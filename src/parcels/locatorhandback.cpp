// The locators' hand-back: the picked row's details written by box name into the record window
// that gModule names, when that window takes them (a record being entered or edited, a search);
// a window showing a stored record is left as it is and the user is told. A box the window
// lacks is passed over.
#include "parcels/locators.h"

#include "core/globals.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/rps.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/recordwindow.h"

#include <QCoreApplication>

#include <QLineEdit>

namespace {

struct ParcelValues {
    QString key, owner, location, mailing, display;
};

enum class Source { Address, Key, Tax };

const char *windowOf(int module) {
    switch (module) {
    case 1:
        return "APermits";
    case 2:
        return "BInspections";
    case 3:
        return "CAffidavits";
    case 4:
        return "CCertificates";
    case 5:
        return "CViolations";
    case 8:
        return "ZPermits";
    case 9:
        return "FInspections";
    default:
        return nullptr;
    }
}

QWidget *receiver() {
    const char *name = windowOf(gModule);
    return name ? ui::Forms::find(QString::fromLatin1(name)) : nullptr;
}

// The receiving window when it takes a parcel now; nullptr (told) when it shows a stored record.
QWidget *parcelReceiver() {
    QWidget *w = receiver();
    auto *record = qobject_cast<RecordWindow *>(w);
    if (!record || record->takeParcel()) return w;
    ui::MsgBox(QCoreApplication::translate("Locator",
                                           "The record on screen is a stored one and stays as it "
                                           "is.\nPress New or Edit first, then pick the parcel."),
               ui::vbInformation, QCoreApplication::translate("Locator", " Parcel not taken"));
    return nullptr;
}

QString fieldText(db::Recordset &rs, const char *field) {
    const QVariant v = rs.Fields(QString::fromLatin1(field)).Value();
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

void writeKey(QWidget &w, const QString &key) {
    QString k = key;
    const SBLBoxes b = ExtractSBL(k);
    const QString parts[] = {b.section, b.block, b.lot, b.sublot1, b.sublot2};
    for (int i = 0; i < 5; ++i)
        SetFormBoxText(w, arrayBoxName(QStringLiteral("Text1"), i + 2), parts[i]);
}

void set(QWidget &w, const char *box, const QString &text) {
    SetFormBoxText(w, QString::fromLatin1(box), text);
}

void setArray(QWidget &w, int index, const QString &text) {
    SetFormBoxText(w, arrayBoxName(QStringLiteral("Text1"), index), text);
}

// The receiving boxes of each window, in the order of writing.
bool writeParcel(Source source, const ParcelValues &v) {
    const bool address = source == Source::Address, key = source == Source::Key;
    // A window that writes nothing for this locator is not asked.
    if ((key && gModule != 1 && gModule != 8) || (!address && (gModule == 3 || gModule == 4)) ||
        (address && gModule == 8))
        return true;
    QWidget *w = parcelReceiver();
    if (!w) return !receiver();
    switch (gModule) {
    case 1:
        writeKey(*w, v.key);
        setArray(*w, 18, v.owner);
        setArray(*w, 34, v.location);
        setArray(*w, 17, v.mailing);
        break;
    case 2:
        writeKey(*w, v.key);
        setArray(*w, 0, {});
        set(*w, "Text7", {});
        set(*w, "Text2", {});
        set(*w, "Text12", v.owner);
        set(*w, "Text11", v.location);
        if (address) set(*w, "Text17", v.display);
        break;
    case 3:
    case 4:
        writeKey(*w, v.key);
        set(*w, "Text2", v.owner);
        set(*w, "Text7", v.location);
        break;
    case 5:
        writeKey(*w, v.key);
        set(*w, "Text18", v.owner);
        if (address) {
            set(*w, "Text17", v.mailing);
            set(*w, "Text7", v.location);
        } else {
            set(*w, "Text7", v.location);
            set(*w, "Text17", v.mailing);
        }
        break;
    case 8:
        writeKey(*w, v.key);
        setArray(*w, 12, v.owner);
        setArray(*w, 7, v.location);
        setArray(*w, 13, v.mailing);
        break;
    case 9:
        writeKey(*w, v.key);
        setArray(*w, 12, v.owner);
        setArray(*w, 8, v.owner);
        setArray(*w, 13, v.mailing);
        setArray(*w, 0, v.location);
        setArray(*w, 9, v.mailing);
        break;
    default:
        break;
    }
    return true;
}

// Finds the repository row of the key on the data-access layer's repository control and reads
// owner, location and (when asked) mailing from it; each step that fails is passed over.
void repositoryValues(ParcelValues &v, bool mailingAlways) {
    gCriteria = QStringLiteral("SBLF = ") + db::quote(v.key);
    db::Recordset *rs = nullptr;
    try {
        rs = &mdb::get().data2.Recordset();
        rs->MoveLast();
        rs->MoveFirst();
        rs->Find(gCriteria);
        if (rs->isEOF()) return;
    } catch (const db::Error &) {
        return;
    }
    try {
        v.owner = fieldText(*rs, "ASSOC");
    } catch (const db::Error &) {
    }
    try {
        v.location = fieldText(*rs, "LOCN1");
    } catch (const db::Error &) {
    }
    if (mailingAlways || gSBLVersion > 13) {
        try {
            v.mailing = fieldText(*rs, "MAILING");
        } catch (const db::Error &) {
        }
        if (v.mailing.isEmpty()) v.mailing = v.location;
    }
}

} // namespace

bool adloc::handBack(const QString &) {
    ParcelValues v;
    v.key = picked_;
    ExtractSBL(*this, v.key);
    v.display = mysbl2SBL(QString(v.key));
    repositoryValues(v, false);
    return writeParcel(Source::Address, v);
}

bool sblloc::handBack(const QString &rowKey) {
    if (gModule != 1 && gModule != 8) return true;
    ParcelValues v;
    // The picked key is the clicked row's key (a search stored the typed key there first).
    v.key = rowKey;
    ExtractSBL(*this, v.key);
    repositoryValues(v, true);
    return writeParcel(Source::Key, v);
}

bool rpsloc::handBack(const QString &) {
    ParcelValues v;
    v.key = picked_;
    ExtractSBL(*this, v.key);
    rps &roll = ui::Forms::get<rps>();
    bool inRoll = false;
    try {
        inRoll = roll.RPSSBLExists(v.key);
    } catch (const db::Error &) {
    }
    if (inRoll) {
        v.owner = roll.box(4)->text();
        v.location = roll.box(5)->text();
        v.mailing = roll.box(6)->text();
    } else {
        bool inRepository = false;
        try {
            inRepository = mdb::get().SBLExists(v.key);
        } catch (const db::Error &) {
        }
        if (inRepository) {
            v.owner = gSBLAssoc;
            v.location = gSBLLocation;
            v.mailing = gSBLMailing;
        }
    }
    return writeParcel(Source::Tax, v);
}

bool conloc::handBack(const QString &rowKey) {
    if (gModule != 1 && gModule != 8) return true;
    QWidget *w = receiver();
    QString name, address, phone, issued, type;
    gCriteria = QStringLiteral("[SEQ] = ") + QString::number(rowKey.toDouble());
    try {
        db::Recordset &rs = data2.Recordset();
        rs.MoveLast();
        rs.MoveFirst();
        rs.Find(gCriteria);
        if (!rs.isEOF()) {
            name = getdata(QStringLiteral("CINSCO1"));
            address = getdata(QStringLiteral("CIADDR1"));
            phone = getdata(QStringLiteral("CIPHONE1"));
            issued = getdata(QStringLiteral("CISSUED"));
            type = getdata(QStringLiteral("CITYP1"));
        }
    } catch (const db::Error &) {
    }
    if (!w) return true;
    set(*w, "Text18", name);
    set(*w, "Text19", address);
    set(*w, "Text20", phone);
    set(*w, "Text17", issued);
    set(*w, gModule == 1 ? "Combo5" : "Combo10", type);
    return true;
}
