#pragma once
// The data control of a window: a connection string and a record source that Refresh
// opens into its recordset. A failure to open is reported through the Error signal
// (where the window handles 16389, 3604, 3639 and the rest) and then thrown to the
// caller of Refresh. The layer shows no window: when no handler sets cancelDisplay, the
// display hook that the program installed shows the control's own message.
#include "platform/db/recordset.h"

#include <QObject>
#include <QString>
#include <functional>

namespace db {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(const QString &name = QString(), QObject *parent = nullptr);
    ~DataControl() override;

    QString ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString &connectionString);
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString &recordSource);
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Opens RecordSource over ConnectionString (closing what was open). On failure emits
    // Error, runs the display hook unless cancelled, then throws the Error.
    void Refresh();
    // The open recordset; a closed one (every call throws 3704) before the first Refresh.
    db::Recordset &Recordset() { return *recordset_; }
    bool hasOpenRecordset() const;

    // Shows a data error that no handler cancelled (installed by the program; tests may
    // leave it empty).
    using DisplayHook = std::function<void(int number, const QString &description)>;
    static void setDisplayHook(DisplayHook hook);

signals:
    // Set *cancelDisplay to true to keep the control's own message from being shown.
    void Error(int number, const QString &description, bool *cancelDisplay);

private:
    QString connectionString_;
    QString recordSource_;
    QString caption_;
    std::unique_ptr<db::Recordset> recordset_;
};

} // namespace db
