// Every window the program builds, as a user meets it on the screen: each control inside its
// window and page, over no other, whole in its caption, and reached by a click at its centre.
#include "everymodule.h"
#include "programfolder.h"

#include "core/settingsstore.h"
#include "corewindows/batchwarning.h"
#include "corewindows/browse.h"
#include "corewindows/credits.h"
#include "corewindows/delconfirm.h"
#include "corewindows/dtrange.h"
#include "corewindows/dupe.h"
#include "corewindows/editval.h"
#include "corewindows/frmabout.h"
#include "corewindows/menufrm.h"
#include "corewindows/monthfrm.h"
#include "corewindows/monthselect.h"
#include "corewindows/monthselect2.h"
#include "corewindows/msgbadsql.h"
#include "corewindows/newfrm.h"
#include "corewindows/noaction.h"
#include "corewindows/nodbfound.h"
#include "corewindows/oldsbl.h"
#include "corewindows/preview.h"
#include "corewindows/pswfrm.h"
#include "corewindows/pswhelp.h"
#include "corewindows/qc.h"
#include "corewindows/recinfo.h"
#include "corewindows/sortpref.h"
#include "corewindows/taskfrm.h"
#include "corewindows/treewarning.h"
#include "corewindows/updatenotice.h"
#include "corewindows/useredit.h"
#include "corewindows/usermgr.h"
#include "corewindows/waitfrm.h"
#include "corewindows/warn.h"
#include "documents/camerafrm.h"
#include "documents/editor.h"
#include "documents/headerfrm.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/picview.h"
#include "documents/postit.h"
#include "documents/printfrm.h"
#include "documents/query.h"
#include "documents/twocols.h"
#include "permits/apermits.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include "controls/ruvoxpbutton.h"
#include "support/reach.h"
#include "windowcheck.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace {

struct Opener {
    const char *name;
    std::function<QWidget &()> open;
    int boxes = 0; // message boxes its opening shows, answered OK
    QString key;   // the name the form is kept under
};
template <class T> Opener opener(const char *name, int boxes = 0) {
    return {name, []() -> QWidget & { return ui::Forms::get<T>(); }, boxes,
            ui::Forms::keyOf(typeid(T))};
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Every window the program builds, on every page of its tab controls, as a new installation
// opens them for the administrator and for a user with read-only rights; a record window also
// after its New button is clicked (its entry state) and back after Cancel, the scheduler with its
// panel open. The record windows' states with rows are checked on the way through each module's
// record cycle.
class WindowReach : public ProgramFolder, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        kalvotest::readProgramButtons();
    }
    void TearDown() override {
        kalvotest::setCaptionReader({});
        ProgramFolder::TearDown();
    }
    void check(QWidget &window, const QString &where) {
        const QString faults = kalvotest::windowFaults(window, where + ' ' + GetParam());
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
};

TEST_P(WindowReach, EveryControlIsWholeAndWithinReach) {
    const QString login = QString::fromLatin1(GetParam());
    // The administrator meets every table empty; the read-only user meets a record in each
    // module, so its windows open browsing a row.
    if (login == "CLERK") {
        const std::pair<const char *, const char *> rows[] = {
            {"db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNNAME1, LOCN1) VALUES "
                        "('26-100', 'SMITH', '5 OAK RD')"},
            {"db2.mdb", "INSERT INTO INSPDTL (PERMIT, RECNO, INSPCATEG, INSPTYPE, INSPCOMM1) "
                        "VALUES ('26-100', 120, 'B', 'SA', 'Railing loose')"},
            {"db3.mdb", "INSERT INTO AFFIDAVI (PERMIT, APPLNAME) VALUES ('26-100', 'SMITH')"},
            {"db4.mdb", "INSERT INTO CERTOCCU (PERMIT, CERTNO) VALUES ('26-100', '26-137')"},
            {"db5.mdb", "INSERT INTO VIOLDATA (RECNO, LOCN) VALUES ('26-118', '5 OAK RD')"},
            {"db8.mdb", "INSERT INTO ZONEDAT (ZNPERMIT, ZAPPNAME1) VALUES ('26-7', 'SMITH')"},
            {"fdb.mdb", "INSERT INTO FPARCEL (FSBL) VALUES ('12-0-0-3-45-0-0-0')"},
        };
        for (const auto &[file, sql] : rows)
            db::Connection(data + '/' + QLatin1String(file)).execute(QString::fromLatin1(sql));
    }
    ui::TestHooks::answerMsgBox(ui::vbOK);
    answerLogin(login, login == "CHIEF" ? "secret" : "pw");
    Main(everyModuleForms());
    ASSERT_TRUE(ui::Forms::loaded<MenuFrm>());
    ui::TestHooks::reset();

    // The windows the modules register by name, and the program's own.
    std::vector<Opener> windows = {opener<APermits>("APermits"),
                                   opener<treewarning>("treewarning"),
                                   opener<browse>("browse"),
                                   opener<TaskFrm>("TaskFrm"),
                                   opener<waitfrm>("waitfrm"),
                                   opener<pswhelp>("pswhelp"),
                                   opener<UserMgr>("UserMgr"),
                                   opener<batchwarning>("batchwarning"),
                                   opener<oldSBL>("oldSBL"),
                                   opener<warn>("warn"),
                                   opener<UserEdit>("UserEdit"),
                                   opener<qc>("qc"),
                                   opener<MonthSelect>("MonthSelect"),
                                   opener<PswFrm>("PswFrm"),
                                   opener<NewFrm>("NewFrm"),
                                   opener<dtrange>("dtrange"),
                                   opener<frmAbout>("frmAbout"),
                                   opener<editval>("editval"),
                                   opener<credits>("credits"),
                                   opener<MenuFrm>("MenuFrm"),
                                   opener<msgbadSQL>("msgbadSQL"),
                                   opener<recinfo>("recinfo"),
                                   opener<noDbfound>("noDbfound"),
                                   opener<updatenotice>("updatenotice"),
                                   opener<MonthSelect2>("MonthSelect2"),
                                   opener<Delconfirm>("Delconfirm"),
                                   opener<monthfrm>("monthfrm"),
                                   opener<sortpref>("sortpref"),
                                   opener<dupe>("dupe"),
                                   opener<noaction>("noaction"),
                                   opener<Preview>("Preview"),
                                   opener<TwoCols>("TwoCols"),
                                   opener<camerafrm>("camerafrm"),
                                   opener<Postit>("Postit"),
                                   opener<PicView>("PicView"),
                                   opener<LabelFrm>("LabelFrm", 1),
                                   opener<NotepadFrm>("NotepadFrm"),
                                   opener<query>("query"),
                                   opener<HeaderFrm>("HeaderFrm"),
                                   opener<Editor>("Editor"),
                                   opener<PrintFrm>("PrintFrm")};
    QSet<QString> listed;
    for (const Opener &o : windows)
        listed.insert(o.key.toLower());
    // A new installation has no label definitions yet, and the preferences find no code lists
    // for the inspection types: each says so once, answered OK.
    const QSet<QString> oneBox{QStringLiteral("labelfrm"), QStringLiteral("preffrm")};
    for (const QString &name : ui::Forms::registeredNames())
        if (!listed.contains(name.toLower()))
            windows.push_back({nullptr, [name]() -> QWidget & { return ui::Forms::byName(name); },
                               oneBox.contains(name.toLower()) ? 1 : 0, name});
    QSet<QString> seen;
    for (const Opener &o : windows) {
        const QString name = o.name ? QString::fromLatin1(o.name) : QString();
        QWidget *window = nullptr;
        for (int i = 0; i < o.boxes; ++i)
            ui::TestHooks::answerMsgBox(ui::vbOK);
        try {
            window = &o.open();
            settle();
        } catch (const ProgramEnded &) {
            ADD_FAILURE() << name.toStdString() << ": opening it ends the program";
            continue;
        }
        const QString title = window->metaObject()->className();
        if (seen.contains(title)) {
            ui::TestHooks::reset();
            continue;
        }
        seen.insert(title);
        SCOPED_TRACE(title.toStdString());
        const QPointer<QWidget> alive(window);
        check(*window, title);
        // The scheduler's panel of schedules, opened.
        if (auto *manage = window->findChild<RuvoXPButton *>(QStringLiteral("iManage"));
            manage && manage->isVisible()) {
            EXPECT_TRUE(kalvotest::clickAt(manage)) << title.toStdString();
            settle();
            check(*window, title + " panel");
        }
        if (!alive) {
            settle();
            ui::TestHooks::reset();
            continue;
        }
        // A record window's entry state, and back.
        auto *add = window->findChild<RuvoXPButton *>(QStringLiteral("INew"));
        if (add && add->isVisible() && add->isEnabled()) {
            if (!kalvotest::clickAt(add)) {
                ADD_FAILURE() << title.toStdString() << ": New out of reach";
                continue;
            }
            settle();
            check(*window, title + " New");
            if (auto *cancel = window->findChild<RuvoXPButton *>(QStringLiteral("ICancel"));
                cancel && cancel->isVisible() && cancel->isEnabled()) {
                ui::TestHooks::answerMsgBox(ui::vbYes);
                EXPECT_TRUE(kalvotest::clickAt(cancel)) << title.toStdString();
                settle();
                ui::TestHooks::reset();
            }
        }
        // Closed as the user closes it, with the close box.
        if (window != ui::Forms::loaded<MenuFrm>()) {
            const QPointer<QWidget> open(window);
            window->close();
            settle();
            if (open) ui::Forms::unload(open.data());
        }
        settle();
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
            << title.toStdString() << ": " << ui::TestHooks::unexpected().join(" | ").toStdString();
        ui::TestHooks::reset();
    }

    // The fire checklist editor, opened from the main menu's picture (administrators only).
    MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
    ASSERT_TRUE(menu);
    kalvotest::showForUser(*menu);
    if (!menu->Image10->isEnabled()) return;
    ASSERT_TRUE(kalvotest::clickAt(menu->Image10));
    settle();
    QWidget *editor = ui::Forms::find(QStringLiteral("FInspections"));
    ASSERT_TRUE(editor);
    check(*editor, QStringLiteral("FInspections checklist editor"));
}

INSTANTIATE_TEST_SUITE_P(Users, WindowReach, ::testing::Values("CHIEF", "CLERK"));
