// A first start on an empty program folder, as a new installation has it, and then every
// launcher of the main menu in turn.
#include "programfolder.h"

#include "admin/adminforms.h"
#include "admin/preffrm.h"
#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "corewindows/firstadminfrm.h"
#include "corewindows/menufrm.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "inspections/binspections.h"
#include "inspections/inspectionsforms.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace {

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FreshInstall : public ProgramFolder {
protected:
    void SetUp() override {
        ResetGlobals();
        home = tmp.file(QStringLiteral("program")); // laid out by the first start
        setAppPath(home);
        setEndProgramHook([] { throw ProgramEnded{}; });
        setSingleInstanceName(QStringLiteral("kalvo-fresh-") +
                              QUuid::createUuid().toString(QUuid::Id128));
    }

    // Starts the program as main() does on a new machine: the first-administrator dialog, then
    // the login with that account. The new folder holds its databases, so nothing else is said.
    MenuFrm &start(const QList<FormRegistration> &more = {}) {
        ui::TestHooks::answerModal([](QWidget &form) {
            auto &dialog = dynamic_cast<FirstAdminFrm &>(form);
            EXPECT_EQ(dialog.Text1->text(), "ADMIN");
            dialog.Text1->setText("chief");
            dialog.Text2->setText("Start#1");
            dialog.Text3->setText("Start#1");
            dialog.cmdOK->click();
        });
        answerLogin("CHIEF", "Start#1");
        Main(QList<FormRegistration>{registerDataForms, registerDocumentsForms,
                                     registerPermitsForms} +
             more);
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty())
            << ui::TestHooks::msgBoxPrompts().join(" | ").toStdString();
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        if (!menu) throw ProgramEnded{};
        return *menu;
    }
};

TEST_F(FreshInstall, FirstStartOpensEveryModuleAndTheMenuReturns) {
    MenuFrm &menu = start();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gUserRights, "ADMIN");
    // The password is kept only as its hash: not in the program folder, the settings store
    // or the start-up trace.
    QStringList files{qEnvironmentVariable("KALVO_REGISTRY")};
    for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    for (const QString &path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(f.readAll().toUpper().contains("START#1")) << path.toStdString();
    }
    EXPECT_TRUE(files.contains(home + "/session.log"));
    for (const char *name :
         {"db1.mdb", "db2.mdb", "db3.mdb", "db4.mdb", "db5.mdb", "db6.mdb", "db7.mdb", "db8.mdb",
          "fdb.mdb", "cont.mdb", "meeting.mdb", "pbfees.mdb", "sbl.mdb", "rps.mdb"})
        EXPECT_TRUE(QFile::exists(gDataPath + '/' + QLatin1String(name))) << name;
    // The fire inspections are an add-on that a new installation does not have.
    EXPECT_FALSE(gHaveFireDb);

    struct Launcher {
        const char *window;
        std::function<void()> open;
        bool hidesMenu;
    };
    QList<Launcher> launchers = {
        {"APermits", [&] { menu.permits->trigger(); }, true},
        {"ZPermits", [&] { menu.zopermits->trigger(); }, true},
        {"BInspections", [&] { menu.inspections->trigger(); }, true},
        {"CCertificates", [&] { menu.certs->trigger(); }, true},
        {"CAffidavits", [&] { menu.affidavits->trigger(); }, true},
        {"CViolations", [&] { menu.violations->trigger(); }, true},
        {"scheduler", [&] { menu.Image12_Click(); }, false},
    };
    if (gHaveFireDb) {
        launchers << Launcher{"FInspections", [&] { menu.Image9_Click(); }, true}
                  << Launcher{"FInspections", [&] { menu.Image10_Click(); }, false};
    }

    for (const Launcher &l : launchers) {
        SCOPED_TRACE(l.window);
        l.open();
        settle();
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
            << ui::TestHooks::unexpected().join(" | ").toStdString();
        QWidget *window = ui::Forms::find(QString::fromLatin1(l.window));
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(menu.isVisible(), !l.hidesMenu);

        if (auto *permits = qobject_cast<APermits *>(window)) {
            EXPECT_EQ(permits->Label40->text(), "empty database");
            EXPECT_TRUE(permits->dbisempty());
            EXPECT_EQ(gRecSource[Module::Permits], "Select * from BLDGPERM order by PERMIT");
            permits->INew_Click();
            EXPECT_EQ(permits->Text1[1]->text(), gYear.right(2) + "-100");
            permits->ICancel_Click();
        }

        window->close();
        settle();
        EXPECT_FALSE(ui::Forms::find(QString::fromLatin1(l.window)) &&
                     ui::Forms::find(QString::fromLatin1(l.window))->isVisible());
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
    }
}

// The permit window closed while ">" or Cancel still waits, on the first permits of a new
// installation: the program goes on and the menu returns.
TEST_F(FreshInstall, PermitWindowClosedDuringItsWaitsEndsNothing) {
    MenuFrm &menu = start();
    struct Closing {
        const char *name;
        std::function<void(APermits &)> before;
        std::function<void(APermits &)> press;
        std::function<void(APermits &)> close;
    } closings[] = {
        {"> then the close box",
         {},
         [](APermits &w) { w.IMoveNext->click(); },
         [](APermits &w) { w.close(); }},
        {"New, Cancel then Quit", [](APermits &w) { emit w.INew->Click(); },
         [](APermits &w) { emit w.ICancel->Click(); }, [](APermits &w) { w.Quit->trigger(); }},
    };
    for (const Closing &c : closings) {
        SCOPED_TRACE(c.name);
        menu.permits->trigger();
        settle();
        QPointer<APermits> w = qobject_cast<APermits *>(ui::Forms::find("APermits"));
        ASSERT_TRUE(w);
        // Two permits entered on a new parcel each.
        while (w->recCount < 2) {
            emit w->INew->Click();
            w->Text1[18]->setText(QStringLiteral("SMITH"));
            w->Text1[17]->setText(QStringLiteral("1 MAIN ST"));
            w->Text1[34]->setText(QStringLiteral("5 OAK RD"));
            w->Text1[2]->setText(QString::number(10 + int(w->recCount)));
            w->Text1[3]->setText(QStringLiteral("3"));
            w->Text1[4]->setText(QStringLiteral("45"));
            ui::TestHooks::answerMsgBox(ui::vbYes); // a new parcel
            emit w->IAdd->Click();
            ASSERT_TRUE(ui::TestHooks::unexpected().isEmpty());
        }
        w->IMoveFirst_Click();
        if (c.before) c.before(*w);
        ui::TestHooks::duringNextYield([w, &c] {
            if (w) c.close(*w);
        });
        c.press(*w);
        EXPECT_TRUE(ui::TestHooks::unusedAnswerKinds().isEmpty());
        settle();
        EXPECT_FALSE(w);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
    }
}

// The code lists a new installation ships serve the windows that read them: a building
// inspection is recorded from the type list of its category, and the preferences' code editor
// opens on the lists without a word.
TEST_F(FreshInstall, TheShippedCodeListsLetABuildingInspectionBeRecorded) {
    MenuFrm &menu = start({registerInspectionsForms, registerAdminForms});
    menu.inspections->trigger();
    settle();
    EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
        << ui::TestHooks::unexpected().join(" | ").toStdString();
    auto *w = dynamic_cast<BInspections *>(ui::Forms::find(QStringLiteral("BInspections")));
    ASSERT_TRUE(w);
    emit w->INew->Click();
    for (const char *category : {"OTHER", "BLDG"}) {
        w->Combo1->setCurrentText(QString::fromLatin1(category));
        w->Combo1_Click();
        EXPECT_GT(w->Combo2->count(), 5) << category;
    }
    EXPECT_EQ(w->Combo2->itemText(0), "01 Plan Review");
    w->Combo2->setCurrentIndex(0);
    w->Combo3->setCurrentText(QStringLiteral("Passed"));
    w->Text1[0]->setText(QStringLiteral("26-100"));
    w->Text7->setText(QStringLiteral("5 OAK RD"));
    w->Text9->setText(QStringLiteral("JD"));
    for (int i : {2, 3, 4})
        w->Text1[std::size_t(i)]->setText(QString::number(i));
    ui::TestHooks::answerMsgBox(ui::vbNo); // not a parcel of the repository yet
    emit w->IAdd->Click();
    db::Connection inspections(gDataPath + QStringLiteral("/db2.mdb"));
    EXPECT_EQ(inspections.scalar("SELECT INSPTYPE FROM INSPDTL").toString(), "01");
    EXPECT_EQ(inspections.scalar("SELECT INSPCATEG FROM INSPDTL").toString(), "B");
    w->close();
    settle();

    // The code editor opens on the shipped lists, each with a slot for the department's own.
    const qsizetype told = ui::TestHooks::msgBoxPrompts().size();
    PrefFrm *pref = &ui::Forms::get<PrefFrm>();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), told)
        << ui::TestHooks::msgBoxPrompts().join(" | ").toStdString();
    EXPECT_EQ(pref->List1->item(0)->text(), "01 Plan Review");
    EXPECT_TRUE(pref->List1->item(pref->List1->count() - 1)->text().trimmed().isEmpty());
    EXPECT_TRUE(pref->List2->item(pref->List2->count() - 1)->text().trimmed().isEmpty());
}
