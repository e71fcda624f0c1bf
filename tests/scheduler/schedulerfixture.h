#pragma once
// A fresh program folder whose database folder holds an empty meeting.mdb and whose forms folder
// holds the shipped schedule header, and helpers that seed entries and open the scheduler on a
// month.
#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "scheduler/calendar.h"
#include "scheduler/scheduler.h"
#include "scheduler/schedulerforms.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace schedulertest {

class SchedulerTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp, false);
        db::createDatabase(meetingDb(), db::schemaText(QStringLiteral("meeting.mdb")));
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/wrk/mtghead.rtf"),
                                gFormsPath + QStringLiteral("/mtghead.rtf")));
        gUserName = QStringLiteral("clerk");
        gIsMaster = true;
        // The pickers find the window by its form name.
        registerSchedulerForms();
    }
    void TearDown() override { ui::Forms::unloadAll(); }

    QString meetingDb() const { return gDataPath + QStringLiteral("/meeting.mdb"); }

    // An entry written as another program would; the columns given, the rest Null.
    void addEntry(const QVariantMap &columns) {
        kalvotest::insertRow(meetingDb(), QStringLiteral("MEETING"), columns);
    }
    QVariantList column(const QString &sql) {
        QVariantList out;
        db::Recordset rs;
        rs.Open(sql, jetConnStr(meetingDb()));
        while (!rs.isEOF()) {
            out << rs.Fields(0).Value();
            rs.MoveNext();
        }
        return out;
    }
    long rows() { return long(column(QStringLiteral("Select RECNO from MEETING")).size()); }

    scheduler &open() { return ui::Forms::get<scheduler>(); }
    // The month through the month and year boxes, as a clerk picks it.
    static void showMonth(scheduler &w, int year, int month) {
        w.cmbYear->setCurrentIndex(w.cmbYear->findText(QString::number(year)));
        w.cmbMonth->setCurrentIndex(month - 1);
    }
    static QStringList listed(const scheduler &w) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            out << w.ListView1->topLevelItem(i)->text(1) + ' ' +
                       w.ListView1->topLevelItem(i)->text(3);
        return out;
    }
    // Days of the shown month that carry the meeting mark.
    static QList<int> marked(const scheduler &w) {
        QList<int> days;
        for (const CalendarCell &c : w.calDemo->cells())
            if ((c.kind == 2 || c.kind == 3) && (c.markBits & (1 << 4)))
                days << c.text.trimmed().toInt();
        std::sort(days.begin(), days.end());
        return days;
    }
};

} // namespace schedulertest
