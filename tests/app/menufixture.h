#pragma once
// The main menu over the fixture program folder, as start-up leaves it: core windows and the
// data library registered, module tables with their counter columns.
#include "corewindows/menufrm.h"
#include "corewindows/placeholders.h"
#include "data/dataforms.h"
#include "programfolder.h"

#include <QCoreApplication>
#include <QFile>

class MenuFixture : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        gDataPath = data;
        gFormsPath = home + QStringLiteral("/forms");
        gHaveFireDb = true;
        // The counter columns the launchers read (the modules bring their full tables).
        remake("db2.mdb", "CREATE TABLE INSPDTL (RECNO INTEGER, PERMIT VARCHAR(20));");
        remake("db3.mdb", "CREATE TABLE AFFIDAVI (AFFIN INTEGER);");
        remake("db4.mdb", "CREATE TABLE CERTOCCU (CERTOCCN INTEGER, CERTNO VARCHAR(10), "
                          "PERMIT VARCHAR(20), TYPE VARCHAR(1));");
        remake("db5.mdb", "CREATE TABLE VIOLDATA (RECNO VARCHAR(10), INCDNUMB INTEGER);");
        remake("db6.mdb", "CREATE TABLE ORDINSP (VIOLNO INTEGER);");
        registerCoreForms();
        registerDataForms();
    }

    void remake(const char *file, const char *schema) {
        const QString path = data + '/' + QString::fromLatin1(file);
        QFile::remove(path);
        db::createDatabase(path, QString::fromLatin1(schema));
    }
    void exec(const char *file, const QString &sql, const QVariantList &values = {}) {
        db::Connection(data + '/' + QString::fromLatin1(file)).execute(sql, values);
    }

    MenuFrm &menu() {
        MenuFrm &m = ui::Forms::get<MenuFrm>();
        if (!m.isVisible()) ui::Forms::show(m);
        return m;
    }
    // Lets unloaded windows go (their unload brings the menu back).
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString counter(const char *name) const {
        const auto lines = readSideFile(data + '/' + QString::fromLatin1(name));
        return lines ? lines->value(0) : QStringLiteral("<none>");
    }
    void setCounter(const char *name, const QString &value) {
        ASSERT_TRUE(writeSideFile(data + '/' + QString::fromLatin1(name), {value}));
    }
};
