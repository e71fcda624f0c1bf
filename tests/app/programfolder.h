#pragma once
// A program folder as an installation has it after its first start: Kalvo.ini naming the
// databases folder, every database made from the built-in schema, and a user file with an
// administrator (CHIEF / secret) and a read-only user (CLERK / pw). Start-up ends through a
// thrown ProgramEnded instead of ending the test program.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/sidefiles.h"
#include "core/userfile.h"
#include "corewindows/dbfolder.h"
#include "corewindows/pswfrm.h"
#include "corewindows/startup.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/sys/registry.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

struct ProgramEnded {};

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        home = tmp.file(QStringLiteral("program"));
        data = home + QStringLiteral("/databases");
        QDir().mkpath(data);
        setAppPath(home);
        setEndProgramHook([] { throw ProgramEnded{}; });
        instanceName = QStringLiteral("kalvo-test-") + QUuid::createUuid().toString(QUuid::Id128);
        setSingleInstanceName(instanceName);
        writeIni();
        const QString wrk = home + QStringLiteral("/wrk");
        db::ensureTemplateDatabases(wrk);
        for (const QString &name : db::templateNames())
            if (name != QLatin1String("sbl18.mdb"))
                db::copyDatabase(wrk + '/' + name, data + '/' + name);
        ASSERT_TRUE(WriteUserFile(home + QStringLiteral("/Users.Set"),
                                  {user("CHIEF", "secret", "ADMIN"), user("CLERK", "pw", "USER")}));
    }
    void TearDown() override {
        setEndProgramHook({});
        setSingleInstanceName(QStringLiteral("kalvo"));
        if (timer_) timer_->stop();
    }

    // Kalvo.ini with the master flag and the desktop cover settings given.
    void writeIni(bool master = true, bool hideDesktop = false, const QString &picture = "NONE") {
        ASSERT_TRUE(writeSideFile(home + QStringLiteral("/Kalvo.ini"),
                                  {data, "Town of Alder", "1 Main St", "Alder", "NY", "12000",
                                   "555-0100", "2", master ? "1" : "0", hideDesktop ? "1" : "0",
                                   "16744448", picture, "State law", "Local law", "0", ""}));
    }

    static UserRow user(const char *id, const char *password, const char *rights) {
        return {ScrambleUserText(id), HashPassword(password), ScrambleUserText(rights)};
    }

    // Answers the login dialog once it is up: the name and password and OK, or Cancel.
    void answerLogin(const QString &id, const QString &password, bool cancel = false) {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(5);
        QObject::connect(timer_.get(), &QTimer::timeout, [this, id, password, cancel] {
            PswFrm *dialog = ui::Forms::loaded<PswFrm>();
            if (!dialog || !dialog->isVisible()) return;
            timer_->stop();
            if (cancel) {
                dialog->cmdCancel->click();
                return;
            }
            dialog->Text1->setText(id);
            dialog->Text2->setText(password);
            dialog->cmdOK->click();
        });
        timer_->start();
    }

    // A new installation instead of the prepared folder: no settings file and no databases yet,
    // the first user's name and password given to the first start (chief / Start#1).
    void freshInstallation(const char *instancePrefix) {
        ResetGlobals();
        home = tmp.file(QStringLiteral("program"));
        setAppPath(home);
        setEndProgramHook([] { throw ProgramEnded{}; });
        setSingleInstanceName(QLatin1String(instancePrefix) +
                              QUuid::createUuid().toString(QUuid::Id128));
        WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "chief");
        WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Start#1");
    }
    // The printer set to write PDF files; the file it writes.
    QString printToPdf(const char *name) {
        const QString pdf = tmp.file(QLatin1String(name));
        const QString key = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Printer");
        sys::Registry::writeString(sys::Registry::LocalMachine, key, "Device", "PDF");
        sys::Registry::writeString(sys::Registry::LocalMachine, key, "PdfPath", pdf);
        print::Printer::instance().reset();
        return pdf;
    }

    QString file(const char *name) const { return home + '/' + QString::fromLatin1(name); }
    QStringList sessionLog() const {
        return readSideFile(file("session.log")).value_or(QStringList{});
    }

    kalvotest::TempFolder tmp;
    QString home, data, instanceName;

private:
    std::unique_ptr<QTimer> timer_;
};
