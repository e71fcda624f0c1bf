// The locators' hand-back: the picked row's details written by box name into the record window
// that gModule names. A window without one of the boxes (a stand-in) is passed over quietly.
#include "parcels/locators.h"

#include "core/globals.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/rps.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"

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

QString fieldText(db::Recordset &rs, const char *field) {
    const QVariant v = rs.Fields(QString::fromLatin1(field)).Value();
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

void writeKey(QWidget &w, const QString &key) {
    QString k = key;
    const SBLBoxes b = ExtractSBL(k);
    const QString parts[] = {b.section, b.block, b.lot, b.sublot1, b.sublot2};
    for (int i = 0; i < 5; ++i)
        SetFormBoxText(w, QStringLiteral("Text1(%1)").arg(i + 2), parts[i]);
}

void set(QWidget &w, const char *box, const QString &text) {
    SetFormBoxText(w, QString::fromLatin1(box), text);
}

// The receiving boxes of each window, in the order of writing.
void writeParcel(Source source, const ParcelValues &v) {
    QWidget *w = receiver();
    if (!w) return;
    const bool address = source == Source::Address, key = source == Source::Key;
    switch (gModule) {
    case 1:
        writeKey(*w, v.key);
        set(*w, "Text1(18)", v.owner);
        set(*w, "Text1(34)", v.location);
        set(*w, "Text1(17)", v.mailing);
        break;
    case 2:
        if (key) return;
        writeKey(*w, v.key);
        set(*w, "Text1(0)", {});
        set(*w, "Text7", {});
        set(*w, "Text2", {});
        set(*w, "Text12", v.owner);
        set(*w, "Text11", v.location);
        if (address) set(*w, "Text17", v.display);
        break;
    case 3:
    case 4:
        if (!address) return;
        writeKey(*w, v.key);
        set(*w, "Text2", v.owner);
        set(*w, "Text7", v.location);
        break;
    case 5:
        if (key) return;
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
        if (address) return;
        writeKey(*w, v.key);
        set(*w, "Text1(12)", v.owner);
        set(*w, "Text1(7)", v.location);
        set(*w, "Text1(13)", v.mailing);
        break;
    case 9:
        if (key) return;
        writeKey(*w, v.key);
        set(*w, "Text1(12)", v.owner);
        set(*w, "Text1(8)", v.owner);
        set(*w, "Text1(13)", v.mailing);
        set(*w, "Text1(0)", v.location);
        set(*w, "Text1(9)", v.mailing);
        break;
    default:
        break;
    }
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

void adloc::handBack(const QString &) {
    ParcelValues v;
    v.key = picked_;
    ExtractSBL(*this, v.key);
    v.display = mysbl2SBL(QString(v.key));
    repositoryValues(v, false);
    writeParcel(Source::Address, v);
}

void sblloc::handBack(const QString &rowKey) {
    if (gModule != 1 && gModule != 8) return;
    ParcelValues v;
    // The picked key is the clicked row's key (a search stored the typed key there first).
    v.key = rowKey;
    ExtractSBL(*this, v.key);
    repositoryValues(v, true);
    writeParcel(Source::Key, v);
}

void rpsloc::handBack(const QString &) {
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
    writeParcel(Source::Tax, v);
}

void conloc::handBack(const QString &rowKey) {
    if (gModule != 1 && gModule != 8) return;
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
    if (!w) return;
    set(*w, "Text18", name);
    set(*w, "Text19", address);
    set(*w, "Text20", phone);
    set(*w, "Text17", issued);
    set(*w, gModule == 1 ? "Combo5" : "Combo10", type);
}
