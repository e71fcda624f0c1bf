/*
 * Checks the life of forms held by ui::Forms, which keeps one default instance per class, creates
 * it on first use and forgets it on unload. Forgetting is immediate, but the object itself is
 * destroyed later by a posted event, so tests that look at destruction call flushDeletes() first.
 * Modal forms are answered by a callback that must be queued before showModal.
 */
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::Forms;

namespace {

// The edit box is the state that tells a fresh instance from a used one.
class Sample : public QDialog {
public:
    Sample() { edit = new QLineEdit(this); }
    QLineEdit *edit;
};

// A plain widget has no accept or result, unlike a dialog.
class Module : public QWidget {};

// Without a running event loop, deferred deletions wait until they are sent by hand.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Forms, FirstUseCreatesUnloadDestroys) {
    EXPECT_EQ(Forms::loaded<Sample>(), nullptr);
    Sample &a = Forms::get<Sample>();
    a.edit->setText("typed");
    EXPECT_EQ(&Forms::get<Sample>(), &a); // the one default instance
    // QPointer turns null when the object is destroyed, so it can be asked after the reference is
    // dead.
    QPointer<Sample> guard(&a);
    Forms::unload<Sample>();
    EXPECT_EQ(Forms::loaded<Sample>(), nullptr);
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(Forms::get<Sample>().edit->text(), ""); // back to its design state
}

TEST(Forms, UserClosingTheWindowUnloadsIt) {
    Module &m = Forms::get<Module>();
    Forms::show(m);
    EXPECT_TRUE(m.isVisible());
    m.close();
    EXPECT_EQ(Forms::loaded<Module>(), nullptr);
    // The form is already out of the registry but its deferred deletion has not been delivered, so
    // the reference can still be used.
    m.show();
    m.hide(); // a plain hide keeps nothing loaded twice and does not crash
}

TEST(Forms, ModalShowReturnsTheDialogResultAndUnloads) {
    ui::TestHooks::answerModal([](QWidget &w) {
        static_cast<Sample &>(w).edit->setText("x");
        static_cast<QDialog &>(w).accept();
    });
    EXPECT_EQ(Forms::showModal(Forms::get<Sample>()), QDialog::Accepted);
    EXPECT_EQ(Forms::loaded<Sample>(), nullptr); // accept ends its life like Unload
}

TEST(Forms, ModalPlainWindowEndsWhenUnloaded) {
    // Nothing is accepted here, so the unload alone has to end showModal.
    ui::TestHooks::answerModal([](QWidget &w) { Forms::unload(&w); });
    Forms::showModal(Forms::get<Module>());
    EXPECT_EQ(Forms::loaded<Module>(), nullptr);
}

TEST(Forms, UnexpectedModalFailsWithoutShowing) {
    // -1 is neither Accepted nor Rejected, so the later check proves that the call returned a
    // result.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = Forms::showModal(Forms::get<Sample>()), "modal form");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(Forms, NameRegistryWithPlaceholderUntilRegistered) {
    QWidget &p = Forms::byName("ZTestForm");
    EXPECT_TRUE(Forms::isPlaceholder(p));
    EXPECT_EQ(p.objectName(), "ZTestForm");
    EXPECT_EQ(&Forms::byName("ztestform"), &p); // names without regard to case
    // The placeholder is unloaded before registration, so the next byName has to build the real
    // class.
    Forms::unload("ZTestForm");

    Forms::registerForm<Sample>("ZTestForm");
    QWidget &real = Forms::byName("ZTestForm");
    EXPECT_FALSE(Forms::isPlaceholder(real));
    EXPECT_NE(dynamic_cast<Sample *>(&real), nullptr);
    EXPECT_EQ(&Forms::get<Sample>(), &real); // by class and by name: the same instance
}

TEST(Twips, FifteenTwipsAPixelRounded) {
    EXPECT_EQ(twips(1440), 96);
    EXPECT_EQ(twips(0), 0);
    EXPECT_EQ(twips(7), 0);
    // 8 / 15 is 0.53 and rounds up to 1, while 7 / 15 is 0.47 and rounds down to 0.
    EXPECT_EQ(twips(8), 1);
    EXPECT_EQ(twips(-15), -1);
    EXPECT_EQ(twips(120, 240, 1500, 300), QRect(8, 16, 100, 20));
}

TEST(Forms, RealClassTakesOverALoadedPlaceholder) {
    // This time the placeholder stays loaded during registration, so get has to replace it and let
    // it be destroyed.
    QPointer<QWidget> placeholder(&Forms::byName("YTestForm"));
    Forms::registerForm<Module>("YTestForm");
    Module &m = Forms::get<Module>();
    EXPECT_EQ(Forms::find("YTestForm"), &m);
    flushDeletes();
    EXPECT_TRUE(placeholder.isNull());
}
