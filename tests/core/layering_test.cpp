// The values and files of src/core know no window: they include only each other and the
// platform's system, database and rich-text layers (the message box's answer constants aside),
// never the application's windows, the controls or the window toolkit.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(CoreLayer, IncludesNoWindowHeader) {
    const QDir core(QStringLiteral(KALVO_SOURCE_DIR "/src/core"));
    const QStringList files = core.entryList({"*.h", "*.cpp"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const QRegularExpression local(QStringLiteral(R"re(^#include "([^"]+)")re"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpression toolkit(
        QStringLiteral(R"(^#include <(QWidget|QDialog|QApplication|QMainWindow|QMessageBox|QLabel|)"
                       R"(QPushButton|QLineEdit|QComboBox|QTextEdit|QMenu|QAction)>)"),
        QRegularExpression::MultilineOption);
    for (const QString &name : files) {
        QFile f(core.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = local.globalMatch(text); it.hasNext();) {
            const QString header = it.next().captured(1);
            const bool allowed = header.startsWith(QLatin1String("core/")) ||
                                 header.startsWith(QLatin1String("platform/sys/")) ||
                                 header.startsWith(QLatin1String("platform/db/")) ||
                                 (header.startsWith(QLatin1String("platform/rtf/")) &&
                                  header != QLatin1String("platform/rtf/richtextbox.h")) ||
                                 header == QLatin1String("platform/ui/msgbox.h");
            EXPECT_TRUE(allowed) << name.toStdString() << " includes " << header.toStdString();
        }
        const auto widget = toolkit.match(text);
        EXPECT_FALSE(widget.hasMatch())
            << name.toStdString() << " includes " << widget.captured(0).toStdString();
    }
}
