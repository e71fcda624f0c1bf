/*
 * Serves two purposes with one window: a dialog that adds or updates a parcel by hand, and the
 * holder of the merge engine for a field collection. A collection calls expect, then setDB and
 * replacedata for each record, and endMerge last. The engine calls back into registerParcel, which
 * fills the dialog's own key boxes so that MakeSBL builds the key just as for typed input. Results
 * travel through the global gCancelled, which each step clears before its work.
 */
#include "admin/scan.h"

#include "admin/fieldmerge.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/postit.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

namespace {

// Measures are in twips, and every box gets the same height of 315.
QLineEdit *lineBox(QWidget *parent, int left, int top, int width) {
    auto *b = new QLineEdit(parent);
    b->setGeometry(twips(left, top, width, 315));
    return b;
}

} // namespace

Scan::Scan(QWidget *parent) : SmallDialog(tr("  Parcel Handler"), 5400, 3360, parent) {
    setObjectName(QStringLiteral("Scan"));
    label(tr("Add the following S-B-L to the repository:"), 120, 120, 5100, 255);
    label(tr("Section   Block       Lot"), 120, 420, 2800, 255);
    label(tr("s1       s2"), 2880, 420, 1300, 255);
    const int left[] = {120, 1080, 2040, 2880, 3540};
    const int width[] = {900, 900, 780, 600, 600};
    const char *tip[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    // The key boxes stand at indexes 2 to 6, so i + 2 is used throughout; entries 0 and 1 stay
    // null and must not be touched.
    for (int i = 0; i < 5; ++i) {
        Text1[size_t(i + 2)] = lineBox(this, left[i], 660, width[i]);
        Text1[size_t(i + 2)]->setToolTip(tr(tip[i]));
    }
    label(tr("Assoc. Permit (if any):"), 120, 1080, 1800, 255);
    Text3 = lineBox(this, 1980, 1080, 1600);
    label(tr("Associated Owner / Legend:"), 120, 1460, 2340, 255);
    Text2 = lineBox(this, 2480, 1460, 2740);
    label(tr("Associated Location / address:"), 120, 1840, 2340, 255);
    Text4 = lineBox(this, 2480, 1840, 2740);
    const int longest[] = {6, 6, 4, 4, 4};
    for (int i = 0; i < 5; ++i)
        Text1[size_t(i + 2)]->setMaxLength(longest[i]);
    Text2->setMaxLength(20);
    Text3->setMaxLength(20);
    Command1 = push(tr("Add"), 2700, 2520, 1200, 495, tr(" Add to the repository "));
    Command2 = push(tr("Cancel"), 4020, 2520, 1200, 495, tr(" Cancel "));
    connect(Command1, &RuvoXPButton::Click, this, &Scan::Command1_Click);
    connect(Command2, &RuvoXPButton::Click, this, &Scan::Command2_Click);
}

Scan::~Scan() = default;

// The first three key boxes are reported together as one missing item. The two sublots and the
// permit may stay blank and are not mentioned.
void Scan::checkfields() {
    gCancelled = false;
    QString missing;
    const auto blank = [](QLineEdit *box) { return box->text().trimmed().isEmpty(); };
    if (blank(Text1[2]) || blank(Text1[3]) || blank(Text1[4])) missing += tr("S-B-L") + '\n';
    if (blank(Text2)) missing += tr("Association/Owner") + '\n';
    if (blank(Text4)) missing += tr("Property Location") + '\n';
    if (missing.isEmpty()) return;
    gCancelled = true;
    ui::MsgBox(tr("Missing ") + missing + tr("Please ensure required") + '\n' +
                   tr("fields are filled in correctly."),
               ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
}

// Validates, then adds the parcel, or updates it after a Yes. The window also closes after a No,
// with gCancelled telling that nothing was written.
void Scan::Command1_Click() {
    checkfields();
    if (gCancelled) return;
    QString key = MakeSBL(*this);
    // Filled boxes do not yet make a usable key, so the finished key is tested too. The window
    // stays open for a correction.
    if (key == QLatin1String("0-0-0-0-0-0-0-0")) {
        ui::MsgBox(tr("Invalid SBL."), ui::vbOKOnly);
        return;
    }
    const QString permit = Text3->text().trimmed();
    const QString owner = Text2->text().trimmed();
    const QString location = Text4->text().trimmed();
    gCancelled = false;
    if (gIsUserOnly) {
        // A read-only user writes nothing; the dialog closes as after No.
        gCancelled = true;
    } else {
        mdb &data = mdb::get();
        if (data.SBLExists(key)) {
            gAnswer =
                ui::MsgBox(tr("The Section, Block and Lot already exist.") + QStringLiteral("\n") +
                               tr("Do you want to UPDATE the information instead?"),
                           ui::vbCritical + ui::vbYesNo, tr(" Duplicate SBL"));
            if (gAnswer == ui::vbYes)
                data.SBLUpdate2(key, permit, owner, QString(), location);
            else
                gCancelled = true;
        } else {
            data.SBLAdd(key, permit, owner, QString(), location);
        }
    }
    // The window may be gone after the wait, so it is finished only if it still exists.
    QPointer<Scan> self(this);
    WaitSeconds(1);
    if (self) finish();
}

void Scan::Command2_Click() {
    answer(true);
}

// The base class completes the closing first; unloading comes last because the object may not be
// used afterwards.
void Scan::done(int result) {
    SmallDialog::done(result);
    ui::Forms::unload(this);
}

// Returns the running engine while the source stays the same, so the calls for single lines share
// one collection. The shortened path goes back to the caller and is also what is compared, so
// "E:/data/" and "E:/data" mean one collection.
FieldMerge &Scan::engineFor(QString &source) {
    if (source.endsWith('\\') || source.endsWith('/')) source.chop(1);
    if (!engine_ || engineSource_ != source) {
        engine_ = std::make_unique<FieldMerge>(source, gDataPathIni);
        // The hook captures this window, which is sound because the window owns the engine. The
        // repository's path is handed over with it, as registerParcel writes to that database
        // during the merge.
        engine_->setParcelHook(
            [this](int module, const QVariantMap &row) { return registerParcel(module, row); },
            db::resolveFileCase(gDataPath + QStringLiteral("/sbl.mdb")));
        engineSource_ = source;
        // A new collection needs its own backup of the repository before its first added parcel.
        sblBackedUp_ = false;
    }
    return *engine_;
}

void Scan::expect(QString &source, std::vector<FieldMerge::Request> requests) {
    engineFor(source).expect(std::move(requests));
}

void Scan::setDB(int table, QString &source, bool tell) {
    FieldMerge &engine = engineFor(source);
    gCancelled = false;
    if (engine.open(table)) return;
    gCancelled = true;
    if (!tell) return;
    ui::MsgBox(tr("An error occured attempting to read the source ") + '\n' +
                   tr("database. Please check your source location ") + '\n' +
                   tr("(drive / directory) to make sure it contains") + '\n' +
                   tr("Kalvo databases. Transfer cannot continue."),
               ui::vbCritical + ui::vbOKOnly, tr(" Transfer Failed"));
}

// Without an engine the call only clears the status, so setDB has to come first.
void Scan::replacedata(const QString &keyField, const QString &keyValue) {
    gMergeStatus.clear();
    if (!engine_) return;
    engine_->merge(keyField, keyValue);
}

bool Scan::endMerge() {
    // Only the source is forgotten here. The engine itself stays, because the caller still reads
    // its statuses after this call.
    engineSource_.clear(); // the next collection starts afresh
    const bool stored = engine_ ? engine_->finish() : true;
    // The repository's rows as stored, should its unit have gone back.
    if (sblBackedUp_) {
        // Runs after finish(), when the repository's file has its final content. A database error
        // here is swallowed and does not change the result returned.
        try {
            mdb::get().resetsbl();
        } catch (const db::Error &) {
        }
    }
    return stored;
}

// A received building permit, zoning permit or fire-inspected parcel about to be appended: its
// parcel is added to the repository unless it stands there; one marked with a violation shows
// its notes first and adds nothing.
bool Scan::registerParcel(int module, const QVariantMap &row) {
    // A column the received row lacks reads as empty text, so rows of differing layouts can be
    // handled alike.
    const auto text = [&row](const char *column) {
        return row.value(QString::fromLatin1(column)).toString();
    };
    const QString sud = text("SUD");
    // A section "12" with SUD "3" becomes "12.3"; with SUD empty or "0" it stays "12".
    Text1[2]->setText(sud.isEmpty() || sud == QLatin1String("0") ? text("SEC")
                                                                 : text("SEC") + '.' + sud);
    Text1[3]->setText(text("BLK"));
    Text1[4]->setText(text("LOT"));
    Text1[5]->setText(text("LOD"));
    Text1[6]->setText(text("SUB"));
    gCancelled = false;
    QString permit, owner, location, mailing;
    if (module == Module::Permits) {
        permit = text("PERMIT");
        owner = text("OWNNAME1");
        location = text("LOCN1");
        mailing = text("OWNADDR1");
    } else if (module == Module::Zoning) {
        // The letter sets zoning permits apart from building permits in the shared permit column:
        // "104" is stored as "Z104".
        permit = QStringLiteral("Z") + text("ZNPERMIT");
        owner = text("ZOWNRNAME1");
        location = text("ZLOCN1");
    } else {
        permit = tr("Fire Inspection");
        owner = text("FOWNRNAME1");
        location = text("FLOCN1");
    }
    QString key = MakeSBL(*this);
    // A record with no parcel key (as an older layout's rows arrive) names no parcel.
    if (key == QLatin1String("0-0-0-0-0-0-0-0")) return true;
    mdb &data = mdb::get();
    // A parcel already stored is left unchanged and counts as success. The violation note is
    // modal, so the merge waits until the user has closed it.
    if (data.SBLExists(key)) {
        if (data.SBLHasViol(key)) {
            Postit &note = ui::Forms::get<Postit>();
            note.Label1->setText(gPassText);
            note.Pass1->setText(key);
            note.Pass2->setText(owner);
            ui::Forms::showModal(note);
        }
        return true;
    }
    // One backup per collection, made just before the first addition, so that it holds the state
    // before any received parcel.
    if (!sblBackedUp_) {
        const QString sbl = db::resolveFileCase(gDataPath + QStringLiteral("/sbl.mdb"));
        try {
            db::copyDatabase(sbl, FieldMerge::backupName(sbl));
        } catch (const db::Error &) {
            return false; // no parcel is added without a backup of the repository
        }
        sblBackedUp_ = true;
    }
    // Cleared so that the value returned reflects this addition alone and not an earlier step.
    gCancelled = false;
    // Building permits also pass on the mailing address, except where gSBLVersion is 13, which
    // uses the shorter call.
    if (module == Module::Permits && gSBLVersion != 13)
        data.SBLAdd18(key, permit, owner, QString(), location, owner, mailing);
    else
        data.SBLAdd(key, permit, owner, QString(), location);
    return !gCancelled;
}
