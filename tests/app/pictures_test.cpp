// Every picture button and picture of the record windows shows an image, as a new installation
// opens them: a button shows its picture or its caption, a picture box its picture, on every
// tab page, never an empty face or a text standing in for the picture.
#include "everymodule.h"
#include "programfolder.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/menufrm.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QTabWidget>

namespace {

// The picture controls the window shows at the moment that show nothing a user can read.
QStringList emptyPictures(QWidget *window) {
    QStringList faults;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window)) continue;
        const QString name = w->objectName();
        if (auto *b = qobject_cast<RuvoXPButton *>(w)) {
            if (b->PictureNormal().isNull() && b->Caption().trimmed().isEmpty())
                faults << name + QStringLiteral(" (an empty button)");
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->icon().isNull() && b->text().trimmed().isEmpty() && !w->inherits("QCheckBox") &&
                !w->inherits("QRadioButton") && w->parentWidget() &&
                !w->parentWidget()->inherits("QTabBar") && !w->inherits("QToolButton"))
                faults << name + QStringLiteral(" (an empty button)");
        } else if (auto *l = qobject_cast<QLabel *>(w);
                   l && name.startsWith(QLatin1String("image"), Qt::CaseInsensitive)) {
            if (l->pixmap().isNull())
                faults << name + QStringLiteral(" (no picture: \"") + l->text() + '"' + ')';
        }
    }
    return faults;
}

} // namespace

class WindowPictures : public ProgramFolder {};

TEST_F(WindowPictures, EveryPictureButtonAndPictureShowsAnImage) {
    ui::TestHooks::answerMsgBox(ui::vbOK);
    answerLogin("CHIEF", "secret");
    Main(everyModuleForms());
    ASSERT_TRUE(ui::Forms::loaded<MenuFrm>());
    ui::TestHooks::reset();
    // A desktop without an icon theme: every picture comes from the copies the program ships.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("kalvo-no-such-theme"));
    const char *windows[] = {"MenuFrm",       "APermits",    "ZPermits",    "BInspections",
                             "CCertificates", "CAffidavits", "CViolations", "FInspections",
                             "feesfrm",       "sblfrm"};
    for (const char *name : windows) {
        SCOPED_TRACE(name);
        QWidget &window = ui::Forms::byName(QString::fromLatin1(name));
        window.show();
        QCoreApplication::processEvents();
        QStringList faults = emptyPictures(&window);
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            if (!tabs->isVisibleTo(&window)) continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                faults << emptyPictures(&window);
            }
        }
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();
        if (&window != ui::Forms::loaded<MenuFrm>()) ui::Forms::unload(&window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::TestHooks::reset();
    }
    QIcon::setThemeName(theme);
}
