// The locators as a clerk uses them from each record window of a started program: the parcel
// picked is written into the window's own boxes while a record is entered, a window showing a
// stored record is left as it is, and the Tag and Map dialog offers Tag only where a record can
// take it.
#include "programfolder.h"

#include "certificates/caffidavits.h"
#include "certificates/ccertificates.h"
#include "certificates/certificatesforms.h"
#include "controls/ruvoxpbutton.h"
#include "corewindows/menucommands.h"
#include "corewindows/menufrm.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "fees/feesforms.h"
#include "fees/feesfrm.h"
#include "fire/finspections.h"
#include "fire/fireforms.h"
#include "inspections/binspections.h"
#include "inspections/inspectionsforms.h"
#include "parcels/ccalc.h"
#include "parcels/locators.h"
#include "parcels/parcelsforms.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/formboxtext.h"
#include "records/textbox.h"
#include "violations/cviolations.h"
#include "violations/violationsforms.h"
#include "zoning/zoningforms.h"
#include "zoning/zpermits.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace {

// processEvents runs what is queued but leaves deletions asked for with deleteLater from an outer
// level, so those are sent by hand. Without the second call a closed window could still be found
// by name in the next check.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The first, fourth and fifth of the eight fields are what the windows show: 12, 3 and 45. The
// second field is 0 here; when it is not, as in 12-5-0-3-14-0-0-0, the first box is expected to
// read 12.5.
const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");

// Searches the locator that is up for the text (the parcel-key locator: the section) and
// double-clicks the parcel's row.
void pickInLocator(QWidget &form, const QString &text) {
    // The cast to a reference throws when the modal that came up is not a locator, so a wrong
    // dialog cannot pass for a search.
    auto &dialog = dynamic_cast<Locator &>(form);
    // The parcel-key locator takes its section in box 2 of the array, the others take their search
    // text in box 0. One helper can therefore serve whichever locator the window opens.
    if (dynamic_cast<sblloc *>(&dialog))
        dialog.Text1[2]->setText(text);
    else
        dialog.Text1[0]->setText(text);
    // The handler is called directly and the rows are read straight after it, so the search has to
    // fill the list before it returns.
    dialog.iLook_Click();
    // A search can list several parcels, so the row is found by the full key in column 0 and not
    // by its position.
    for (int r = 0; r < dialog.listModel->rowCount(); ++r) {
        if (dialog.listModel->index(r, 0).data().toString() != kKey) continue;
        // The same steps as a user's double-click: the row becomes current, the click selects it,
        // and the double-click takes it. The return then keeps the failure and the Cancel below
        // from running after a pick.
        dialog.ListView1->setCurrentIndex(dialog.listModel->index(r, 1));
        dialog.ListView1_ItemClick(r);
        dialog.ListView1_DblClick();
        return;
    }
    // ADD_FAILURE records the failure and goes on, so the Cancel after it still closes the dialog.
    // A modal left open would keep the test waiting.
    ADD_FAILURE() << "the parcel is not listed";
    dialog.ICancel_Click();
}

// Fixture for a started program with one known parcel in its repository. A test calls start for
// the main menu, opens a window from it, and fetches that window by name through window.
class HandBack : public ProgramFolder {
public:
    // The base SetUp comes first because the data folder it prepares is written to here. The
    // parcel must be stored before start, so the program finds it at its first search.
    void SetUp() override {
        ProgramFolder::SetUp();
        db::Connection(data + "/sbl.mdb")
            .execute("INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, VIOL) VALUES "
                     "(?, 'ADAMS', '45 ELM ST', '', 0, 0, 0)",
                     {kKey});
        // Closes the test's own connections to the file, so the program opens it afresh and sees
        // the inserted row.
        db::closeConnectionsTo(data + "/sbl.mdb");
    }
    // Runs the program's own start with the record modules registered and returns the main menu.
    // If no menu is loaded afterwards it throws ProgramEnded, so no test goes on with a null menu.
    MenuFrm &start(const char *id = "CHIEF", const char *password = "secret") {
        // The answer is laid down before Main because the login is asked for while Main is still
        // running.
        answerLogin(id, password);
        Main({registerDataForms, registerDocumentsForms, registerParcelsForms,
              registerPermitsForms, registerZoningForms, registerInspectionsForms,
              registerCertificatesForms, registerViolationsForms, registerFireForms,
              registerFeesForms});
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        if (!menu) throw ProgramEnded{};
        return *menu;
    }
    // Lets pending events run before it looks the window up, so one that is just opening or
    // closing is in its final state. A missing window and one of another type both give null from
    // the cast and end the test with the window's name.
    template <class W> W &window(const char *name) {
        settle();
        auto *w = qobject_cast<W *>(ui::Forms::find(QString::fromLatin1(name)));
        if (!w) throw std::runtime_error(name);
        return *w;
    }
    static QString box(QWidget &w, const QString &name) { return FormBoxText(w, name); }
    // Reads box index of the Text1 array. The name is built by arrayBoxName, so callers need only
    // the number.
    static QString arrayBox(QWidget &w, int index) {
        return FormBoxText(w, arrayBoxName(QStringLiteral("Text1"), index));
    }
    static void ctrlF(QWidget &w) { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); }
};

// New in the window of the module, opened from the main menu.
QWidget &openNew(HandBack &t, MenuFrm &m, int module) {
    // The numbers are the module values of the test tables: 1, 2, 3, 4, 5 and 8 have their own
    // case, and any other number, such as 9, opens the fire window. Each case opens the window,
    // waits for it, and only then presses New, because the boxes take a parcel only while a record
    // is being entered.
    switch (module) {
    case 1: {
        m.permits->trigger();
        auto &w = t.window<APermits>("APermits");
        emit w.INew->Click();
        return w;
    }
    case 2: {
        m.inspections->trigger();
        auto &w = t.window<BInspections>("BInspections");
        emit w.INew->Click();
        return w;
    }
    case 3: {
        m.affidavits->trigger();
        auto &w = t.window<CAffidavits>("CAffidavits");
        emit w.INew->Click();
        return w;
    }
    case 4: {
        m.certs->trigger();
        auto &w = t.window<CCertificates>("CCertificates");
        emit w.INew->Click();
        return w;
    }
    case 5: {
        m.violations->trigger();
        auto &w = t.window<CViolations>("CViolations");
        emit w.INew->Click();
        return w;
    }
    case 8: {
        m.permitsz->trigger();
        auto &w = t.window<ZPermits>("ZPermits");
        emit w.INew->Click();
        return w;
    }
    default: {
        // The fire window is opened from a picture on the menu, not from a menu action, so its
        // click handler is called directly.
        m.Image9_Click();
        auto &w = t.window<FInspections>("FInspections");
        emit w.INew->Click();
        return w;
    }
    }
}

// One row for each window: how to open it, how to call its locator, what to search for and what
// the boxes must then hold.
struct Receiving {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    int module;                                            // its window, in New
    std::function<void(QWidget &)> locate;                 // the window's own locator command
    // Goes to pickInLocator. It is part of the address for the address locator (ELM finds 45 ELM
    // ST) and the section for the parcel-key locator (12).
    const char *search;
    std::vector<std::pair<const char *, const char *>> boxes; // "Text1(12)" or a box name
};

class HandBackIntoEachWindow : public HandBack,
                               public ::testing::WithParamInterface<Receiving> {};

// Opens the window with New, picks the parcel through the window's own command, and compares the
// boxes. Going through the command also checks that the key or button leads to a locator at all.
TEST_P(HandBackIntoEachWindow, ThePickedParcelFillsTheRecordBeingEntered) {
    const Receiving &c = GetParam();
    MenuFrm &menu = start();
    QWidget &w = openNew(*this, menu, c.module);
    // The answer must be registered before locate, which does not return until the modal is
    // closed. Capturing c by reference is fine because the parameter outlives the test body.
    ui::TestHooks::answerModal([&c](QWidget &form) { pickInLocator(form, c.search); });
    c.locate(w);
    settle();
    // A dialog or message that no answer was prepared for is noted by the hooks. An empty list
    // shows that the hand-back raised no extra question.
    EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
        << ui::TestHooks::unexpected().join(" | ").toStdString();
    // Section, block and lot sit in boxes 2, 3 and 4 in each of these windows, so they are checked
    // here and not repeated in the table.
    EXPECT_EQ(arrayBox(w, 2), "12");
    EXPECT_EQ(arrayBox(w, 3), "3");
    EXPECT_EQ(arrayBox(w, 4), "45");
    for (const auto &[name, text] : c.boxes)
        EXPECT_EQ(box(w, QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
}

// The windows keep owner and address in different boxes, so each row names its own. For the same
// parcel, ADAMS belongs in Text1(18) of the permit window, in Text1(12) of the zoning window and
// in Text12 of the inspection window. The fire window shows the owner twice, in Text1(12) and
// Text1(8).
INSTANTIATE_TEST_SUITE_P(
    Windows, HandBackIntoEachWindow,
    ::testing::Values(
        Receiving{"permits",
                  1,
                  [](QWidget &w) { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); },
                  "ELM",
                  {{"Text1(18)", "ADAMS"}, {"Text1(34)", "45 ELM ST"}}},
        Receiving{"zoning",
                  8,
                  [](QWidget &w) {
                      // The static_cast relies on module 8 above, for which openNew returns a
                      // ZPermits. Module and cast have to be changed together.
                      QTest::mouseClick(static_cast<ZPermits &>(w).iSBLLoc, Qt::LeftButton);
                  },
                  "12",
                  {{"Text1(12)", "ADAMS"}, {"Text1(7)", "45 ELM ST"}}},
        Receiving{"inspections",
                  2,
                  [](QWidget &w) {
                      QTest::mouseClick(static_cast<BInspections &>(w).finda, Qt::LeftButton);
                  },
                  "ELM",
                  {{"Text12", "ADAMS"}, {"Text11", "45 ELM ST"}, {"Text17", "12-3-45"}}},
        Receiving{"affidavits",
                  3,
                  [](QWidget &w) { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); },
                  "ELM",
                  {{"Text2", "ADAMS"}, {"Text7", "45 ELM ST"}}},
        Receiving{"certificates",
                  4,
                  [](QWidget &w) { QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier); },
                  "ELM",
                  {{"Text2", "ADAMS"}, {"Text7", "45 ELM ST"}}},
        Receiving{"violations",
                  5,
                  [](QWidget &w) {
                      // The violation row also expects Text17 to stay empty, because the parcel in
                      // this repository was stored without a mailing address.
                      QTest::mouseClick(static_cast<CViolations &>(w).finda, Qt::LeftButton);
                  },
                  "ELM",
                  {{"Text18", "ADAMS"}, {"Text7", "45 ELM ST"}, {"Text17", ""}}},
        Receiving{"fire",
                  9,
                  [](QWidget &w) {
                      QTest::mouseClick(static_cast<FInspections &>(w).finda, Qt::LeftButton);
                  },
                  "ELM",
                  {{"Text1(12)", "ADAMS"},
                   {"Text1(8)", "ADAMS"},
                   {"Text1(0)", "45 ELM ST"},
                   {"Text1(13)", ""}}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- What each locator hands to each window, on either repository layout ---------------

struct ValuesCase {
    // Used as the test's name, so letters, digits and underscores only.
    const char *name;
    int layout; // of the parcel repository: 13 or 18 columns
    int module;
    const char *locator; // "adloc", "sblloc", "rpsloc"
    // Names the row to pick. For the parcel-key locator its first field is also the search text.
    const char *key;
    std::vector<std::pair<const char *, const char *>> boxes;
};

// Fixture for the table of locators against windows. It fills the repository with its own three
// parcels, in the layout the row asks for.
class HandBackValues : public HandBack, public ::testing::WithParamInterface<ValuesCase> {
protected:
    // Calls the SetUp of ProgramFolder and passes over the one in HandBack, so the ADAMS parcel is
    // not in these repositories.
    void SetUp() override {
        ProgramFolder::SetUp();
        const QString sbl = data + "/sbl.mdb";
        // Layout 13 keeps the repository as ProgramFolder made it. For 18 the file is removed and
        // built anew from the schema, which has to happen before the connection below is opened.
        if (GetParam().layout == 18) {
            QFile::remove(sbl);
            QFile schema(QStringLiteral(KALVO_SOURCE_DIR "/schema/sbl18.sql"));
            // Stops SetUp if the schema cannot be read; otherwise the inserts would fail later
            // with a less clear message.
            ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
            db::createDatabase(sbl, QString::fromUtf8(schema.readAll()));
        }
        db::Connection c(sbl);
        // Of the two layouts only the 18-column one is given a MAILING value, so the insert below
        // has to change with it.
        const bool mailing = GetParam().layout == 18;
        // Each list holds key, owner, location and mailing address. The two arg texts add the
        // column and its question mark together, so columns and bound values stay equal in number:
        // four values with MAILING, three without. The apostrophes in O'NEIL go in as bound values
        // and need no quoting.
        for (const QStringList &p :
             {QStringList{"12-5-0-3-14-0-0-0", "SMITH", "12 OAK LANE", "PO BOX 9"},
              QStringList{"1-0-0-1-2-0-0-0", "O'NEIL", "5 O'NEIL RD", ""},
              QStringList{"2-0-0-1-1-0-0-0", "BROWN", "9 MAIN ST", ""}})
            c.execute(QStringLiteral("INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, "
                                     "VIOL%1) VALUES (?, ?, ?, '', 0, 0, 0%2)")
                          .arg(mailing ? ", MAILING" : "", mailing ? ", ?" : ""),
                      mailing ? QVariantList{p[0], p[1], p[2], p[3]}
                              : QVariantList{p[0], p[1], p[2]});
        db::closeConnectionsTo(sbl);
        // The tax roll describes parcel 2-0-0-1-1-0-0-0 with other texts than the repository,
        // which has BROWN at 9 MAIN ST. The text in a box therefore tells which source it came
        // from.
        db::Connection roll(data + "/rps.mdb");
        roll.execute("INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RLOCN1, RCONTACT, RADDR1) VALUES "
                     "('2-0-0-1-1-0-0-0', '2-0-0-1-1-0-0-0', 'ROLL OWNER', 'ROLL SITE', "
                     "'ROLL CONTACT', 'ROLL MAIL')");
        db::closeConnectionsTo(data + "/rps.mdb");
    }
};

TEST_P(HandBackValues, WritesTheReceivingBoxes) {
    const ValuesCase &c = GetParam();
    MenuFrm &menu = start();
    QWidget &w = openNew(*this, menu, c.module);
    const QString key = QString::fromLatin1(c.key);
    // The key is copied into the answer, while c is held by reference to the test's parameter.
    ui::TestHooks::answerModal([&c, key](QWidget &form) {
        auto &dialog = dynamic_cast<Locator &>(form);
        // The section is cut from the key: 12-5-0-3-14-0-0-0 gives 12. The other locators search
        // by text, SITE for the tax roll and O for the address. O is loose enough to list more
        // than one parcel, so the loop below picks by full key.
        if (dynamic_cast<sblloc *>(&dialog))
            dialog.Text1[2]->setText(key.section('-', 0, 0));
        else
            dialog.Text1[0]->setText(
                QString::fromLatin1(QByteArray(c.locator) == "rpsloc" ? "SITE" : "O"));
        dialog.iLook_Click();
        for (int r = 0; r < dialog.listModel->rowCount(); ++r)
            if (dialog.listModel->index(r, 0).data().toString() == key) {
                dialog.ListView1->setCurrentIndex(dialog.listModel->index(r, 1));
                dialog.ListView1_ItemClick(r);
                dialog.ListView1_DblClick();
                return;
            }
        // As in pickInLocator, the failure does not end the answer, so the dialog is still
        // cancelled.
        ADD_FAILURE() << "not listed";
        dialog.ICancel_Click();
    });
    // The locator is shown by name and not through the window's command. That allows pairs a
    // window does not offer itself, such as the address locator over the zoning window, where
    // nothing may be written.
    ui::Forms::showModal(ui::Forms::byName(QString::fromLatin1(c.locator)));
    settle();
    for (const auto &[name, text] : c.boxes)
        EXPECT_EQ(box(w, QString::fromLatin1(name)), QString::fromLatin1(text)) << name;
}

// The mailing box of a permit, Text1(17), shows the rule. With 13 columns the address locator
// leaves it empty; with 18 it takes PO BOX 9; with 18 and an empty MAILING it takes the location,
// 5 O'NEIL RD. The parcel-key locator gives the zoning window the location as mailing address even
// with 13 columns.
INSTANTIATE_TEST_SUITE_P(
    Table, HandBackValues,
    ::testing::Values(
        ValuesCase{"address_permit_13",
                   13,
                   1,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text1(2)", "12.5"},
                    {"Text1(3)", "3"},
                    {"Text1(4)", "14"},
                    {"Text1(18)", "SMITH"},
                    {"Text1(34)", "12 OAK LANE"},
                    {"Text1(17)", ""}}},
        ValuesCase{
            "address_permit_18", 18, 1, "adloc", "12-5-0-3-14-0-0-0", {{"Text1(17)", "PO BOX 9"}}},
        ValuesCase{"address_permit_18_no_mailing",
                   18,
                   1,
                   "adloc",
                   "1-0-0-1-2-0-0-0",
                   {{"Text1(17)", "5 O'NEIL RD"}, {"Text1(18)", "O'NEIL"}}},
        ValuesCase{"address_inspection",
                   13,
                   2,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text1(0)", ""},
                    {"Text7", ""},
                    {"Text2", ""},
                    {"Text12", "SMITH"},
                    {"Text11", "12 OAK LANE"},
                    {"Text17", "12.5-3-14"}}},
        ValuesCase{"address_affidavit",
                   13,
                   3,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text2", "SMITH"}, {"Text7", "12 OAK LANE"}}},
        ValuesCase{"address_violation_18",
                   18,
                   5,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text18", "SMITH"}, {"Text17", "PO BOX 9"}, {"Text7", "12 OAK LANE"}}},
        ValuesCase{"address_zoning_writes_nothing",
                   18,
                   8,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text1(2)", ""}, {"Text1(12)", ""}}},
        ValuesCase{"address_fire_13",
                   13,
                   9,
                   "adloc",
                   "12-5-0-3-14-0-0-0",
                   {{"Text1(12)", "SMITH"},
                    {"Text1(8)", "SMITH"},
                    {"Text1(13)", ""},
                    {"Text1(0)", "12 OAK LANE"},
                    {"Text1(9)", ""}}},
        ValuesCase{"key_zoning_13_mailing_is_location",
                   13,
                   8,
                   "sblloc",
                   "1-0-0-1-2-0-0-0",
                   {{"Text1(2)", "1"},
                    {"Text1(12)", "O'NEIL"},
                    {"Text1(7)", "5 O'NEIL RD"},
                    {"Text1(13)", "5 O'NEIL RD"}}},
        ValuesCase{
            "key_inspection_writes_nothing", 13, 2, "sblloc", "1-0-0-1-2-0-0-0", {{"Text12", ""}}},
        ValuesCase{"tax_roll_wins",
                   18,
                   1,
                   "rpsloc",
                   "2-0-0-1-1-0-0-0",
                   {{"Text1(2)", "2"},
                    {"Text1(18)", "ROLL CONTACT"},
                    {"Text1(34)", "ROLL SITE"},
                    {"Text1(17)", "ROLL MAIL"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Picks a contact while a new one is being entered. Name, address, telephone, type and the YES
// mark come from the contact file, while project and notes stay as typed.
TEST_F(HandBack, TheContactLocatorFillsTheContactAndKeepsProjectAndNotes) {
    // A stored permit gives the window a record to which the contact can belong.
    db::Connection(data + "/db1.mdb")
        .execute("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, SEC, BLK, LOT) VALUES "
                 "('26-100', 'ADAMS', '12', '3', '45')");
    // The stored contact has a project and notes of its own, PROJ and NOTE. If the pick copied
    // them, the typed texts checked at the end would be gone.
    db::Connection(data + "/cont.mdb")
        .execute("INSERT INTO CONBASE (RECNO, CINSCO1, CIADDR1, CIPHONE1, CITYP1, CISSUED, "
                 "CIPROJ, CINOTES) VALUES ('P1', 'ACME BUILDERS', '1 MILL RD', '555-1234', "
                 "'Contractor', 'YES', 'PROJ', 'NOTE')");
    db::closeConnectionsTo(data + "/db1.mdb");
    db::closeConnectionsTo(data + "/cont.mdb");
    MenuFrm &menu = start();
    menu.permits->trigger();
    auto &w = window<APermits>("APermits");
    // The contact boxes are on the last tab, so the index is taken from the count and does not
    // depend on how many tabs there are.
    w.SSTab1->setCurrentIndex(w.SSTab1->count() - 1);
    emit w.iNewContact->Click();
    // Typed after New and before the locator, so the texts are in the boxes when the pick is
    // handed back.
    w.Text16->setText(QStringLiteral("MY PROJECT"));
    w.Text15->setText(QStringLiteral("MY NOTE"));
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &dialog = dynamic_cast<conloc &>(form);
        // Typed in small letters although the contact is stored as ACME BUILDERS, so the search
        // must not depend on case.
        dialog.Text1[0]->setText(QStringLiteral("acme"));
        dialog.iLook_Click();
        ASSERT_EQ(dialog.listModel->rowCount(), 1);
        dialog.ListView1->setCurrentIndex(dialog.listModel->index(0, 1));
        dialog.ListView1_ItemClick(0);
        dialog.ListView1_DblClick();
    });
    QTest::mouseClick(w.finda, Qt::LeftButton);
    settle();
    EXPECT_EQ(w.Text18->text(), "ACME BUILDERS");
    EXPECT_EQ(w.Text19->text(), "1 MILL RD");
    EXPECT_EQ(w.Text20->text(), "555-1234");
    EXPECT_EQ(w.Text17->text(), "YES");
    EXPECT_EQ(w.Combo5->currentText(), "Contractor");
    EXPECT_EQ(w.Text16->text(), "MY PROJECT");
    EXPECT_EQ(w.Text15->text(), "MY NOTE");
}

// Opens the fee window from a stored permit and checks that number, module and parcel arrive with
// it.
TEST_F(HandBack, TheFeeButtonHandsTheCaseToTheFeeWindow) {
    db::Connection(data + "/db1.mdb")
        .execute("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, LOCN1, SEC, BLK, LOT) VALUES "
                 "('26-100', 'ADAMS', '45 ELM ST', '12', '3', '45')");
    db::closeConnectionsTo(data + "/db1.mdb");
    MenuFrm &menu = start();
    menu.permits->trigger();
    auto &w = window<APermits>("APermits");
    QTest::mouseClick(w.iFee, Qt::LeftButton);
    settle();
    auto &fees = window<feesfrm>("feesfrm");
    EXPECT_TRUE(fees.isVisible());
    // The fee window's case number is the permit number with a P in front: 26-100 becomes P26-100.
    EXPECT_EQ(fees.Text2->text(), "P26-100");
    EXPECT_EQ(fees.Combo1->currentText(), "Permits");
    EXPECT_EQ(arrayBox(fees, 2), "12");
    EXPECT_EQ(arrayBox(fees, 3), "3");
    EXPECT_EQ(arrayBox(fees, 4), "45");
    // The permit row holds only 12, 3 and 45, yet the fee window must carry the full eight-field
    // key.
    EXPECT_EQ(fees.feeParcel, kKey);
}

// Stores a permit, tries both locators while it is only being shown, then presses Edit and tries
// again. Only the last pick may change the boxes.
TEST_F(HandBack, AStoredPermitOnScreenIsNeverChangedByALocator) {
    MenuFrm &menu = start();
    menu.permits->trigger();
    auto &w = window<APermits>("APermits");
    emit w.INew->Click();
    // Kept so that the loop can tell whether the window is still on the same permit after a pick.
    const QString number = w.Text1[1]->text();
    w.Text1[18]->setText(QStringLiteral("SMITH"));
    w.Text1[17]->setText(QStringLiteral("1 MAIN ST, TOWN"));
    w.Text1[34]->setText(QStringLiteral("5 OAK RD"));
    // Parcel 9, 9, 9 is not in the repository, which holds only 12, 3, 45, so Add asks about it
    // and an answer has to be ready.
    w.Text1[2]->setText(QStringLiteral("9"));
    w.Text1[3]->setText(QStringLiteral("9"));
    w.Text1[4]->setText(QStringLiteral("9"));
    w.Combo2->setCurrentText(QStringLiteral("Dwelling"));
    ui::TestHooks::answerMsgBox(ui::vbYes); // the parcel goes into the repository
    emit w.IAdd->Click();
    // Add is greyed once the record is stored. The rest means nothing if the window is still
    // entering, hence ASSERT.
    ASSERT_FALSE(w.IAdd->isEnabled()) << "browsing the stored permit";

    // The address locator (Ctrl+F) and the parcel-key locator, picked while browsing.
    for (const char *locator : {"address", "key"}) {
        SCOPED_TRACE(locator);
        const bool address = QString(locator) == "address";
        // Two answers are needed for each round: the pick in the locator, and OK to the message
        // that refuses it.
        ui::TestHooks::answerModal(
            [address](QWidget &form) { pickInLocator(form, address ? "ELM" : "12"); });
        ui::TestHooks::answerMsgBox(ui::vbOK);
        if (address)
            ctrlF(w);
        else
            QTest::mouseClick(w.iSBLLoc, Qt::LeftButton);
        settle();
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("Press New or Edit first"))
            << ui::TestHooks::msgBoxPrompts().join('|').toStdString();
        EXPECT_EQ(w.Text1[1]->text(), number);
        EXPECT_EQ(w.Text1[18]->text(), "SMITH");
        EXPECT_EQ(w.Text1[2]->text(), "9");
        // The refusal also has to leave the cancel flag set, so code that looks at it after the
        // locator treats the pick as none.
        EXPECT_TRUE(gCancelled) << "nothing was handed back";
    }
    // Edit first: the parcel goes into the permit being edited, stored by Save.
    emit w.IEdit->Click();
    // The same pick as in the loop, with no message answer prepared, because the permit is now
    // open for editing.
    ui::TestHooks::answerModal([](QWidget &form) { pickInLocator(form, "ELM"); });
    ctrlF(w);
    settle();
    EXPECT_EQ(w.Text1[18]->text(), "ADAMS");
    EXPECT_EQ(w.Text1[2]->text(), "12");
}

// Cancelling the locator must leave the boxes alone, neither emptied nor filled from an earlier
// pick.
TEST_F(HandBack, FireFindSpecificSblLeavesTheParcelWhenTheLocatorIsCancelled) {
    MenuFrm &menu = start();
    menu.Image9_Click();
    auto &w = window<FInspections>("FInspections");
    emit w.INew->Click();
    w.Text1[12]->setText(QStringLiteral("TYPED OWNER"));
    ui::TestHooks::answerModal([](QWidget &form) { dynamic_cast<Locator &>(form).ICancel_Click(); });
    QTest::mouseClick(w.finda, Qt::LeftButton);
    settle();
    EXPECT_EQ(w.Text1[12]->text(), "TYPED OWNER");
}

// ---- The Tag and Map dialog's Tag button ------------------------------------------------

struct TagSeen {
    // shown separates a button that was off from a dialog that never came up, since both would
    // leave enabled false.
    bool shown = false, hidden = false, enabled = false;
};

// Fixture for the Tag button. through opens the dialog by the given action and notes the button's
// state; addPermit and link prepare and read the permit the coordinates belong to.
class TagButton : public HandBack {
protected:
    // Shows the dialog through the caller and reports what its Tag button was.
    TagSeen through(const std::function<void()> &caller, bool clickTag = false) {
        // Shared with the answer, which could outlive this call if the dialog never came up; a
        // plain local would then be gone.
        auto seen = std::make_shared<TagSeen>();
        ui::TestHooks::answerModal([seen, clickTag](QWidget &form) {
            auto &d = dynamic_cast<ccalc &>(form);
            seen->shown = true;
            // isHidden tells whether the button itself was hidden, whatever the state of the
            // dialog around it. Both values are read before anything is typed or clicked.
            seen->hidden = d.Command2->isHidden();
            seen->enabled = d.Command2->isEnabled();
            d.Text7->setText(QStringLiteral("42.5"));
            d.Text8->setText(QStringLiteral("-73.75"));
            // Emitting the signal reaches the handler even when the button is greyed, so a test
            // can also check that nothing is stored then.
            if (clickTag) emit d.Command2->Click();
            // Tag may already have closed the dialog, and d must not be used after that. Cancel is
            // pressed only if the dialog is still loaded.
            if (ui::Forms::find(QStringLiteral("ccalc"))) d.ICancel_Click();
        });
        caller();
        settle();
        return *seen;
    }
    QVariant link(const char *permit) {
        return db::Connection(data + "/db1.mdb")
            .scalar("SELECT LINK01 FROM BLDGPERM WHERE PERMIT = ?", {QString(permit)});
    }
    void addPermit(const char *permit) {
        db::Connection(data + "/db1.mdb")
            .execute("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, SEC, BLK, LOT) VALUES "
                     "(?, 'ADAMS', '12', '3', '45')",
                     {QString(permit)});
    }
};

// Called from the menu there is no record window behind the dialog, so Tag is hidden and not
// merely greyed.
TEST_F(TagButton, TheMainMenusLookupOffersMapOnly) {
    start();
    const TagSeen seen = through([] { CoordinatesLookup(); });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.hidden);
}

// The permit table is empty, so the window has no record to tag. The button stays visible but
// greyed, unlike in the menu's lookup.
TEST_F(TagButton, AWindowWithoutARecordOffersNoTag) {
    MenuFrm &menu = start();
    menu.permits->trigger();
    auto &w = window<APermits>("APermits");
    const TagSeen seen = through([&w] { QTest::mouseClick(w.image7, Qt::LeftButton); }, true);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(seen.hidden);
    EXPECT_FALSE(seen.enabled);
}

TEST_F(TagButton, TagStoresTheCoordinatesOfTheRecordShown) {
    addPermit("26-100");
    {
        MenuFrm &menu = start();
        menu.permits->trigger();
        auto &w = window<APermits>("APermits");
        const TagSeen seen =
            through([&w] { QTest::mouseClick(w.image7, Qt::LeftButton); }, true);
        EXPECT_TRUE(seen.enabled);
        // The two boxes are stored as one text with a comma between them: 42.5 and -73.75 give
        // 42.5,-73.75.
        EXPECT_EQ(link("26-100").toString(), "42.5,-73.75");
    }
}

TEST_F(TagButton, AReadOnlyUserIsOfferedNoTag) {
    addPermit("26-100");
    MenuFrm &menu = start("CLERK", "pw");
    menu.permits->trigger();
    auto &w = window<APermits>("APermits");
    const TagSeen seen = through([&w] { QTest::mouseClick(w.image7, Qt::LeftButton); }, true);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(seen.enabled);
    // Tag was clicked through its signal although greyed, and still nothing may be stored. NULL
    // and an empty text both count as no coordinates.
    EXPECT_TRUE(link("26-100").isNull() || link("26-100").toString().isEmpty());
}

} // namespace
