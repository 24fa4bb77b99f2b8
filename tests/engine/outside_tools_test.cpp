// An outside program run by a test keeps what it writes in its own home. The font caches are the case a machine
// that already has them never shows: on a fresh one, LibreOffice run as root cached its own font folders in
// /var/cache/fontconfig.
#include "outside_tools.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMap>

namespace {

// Each file below `folder` with its size and change time.
QMap<QString, QString> Listing(const QString& folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        files.insert(f.fileName(), QString::number(f.size()) + " " + f.lastModified().toString(Qt::ISODateWithMs));
    }
    return files;
}

TEST(OutsideTools, AFontFolderNoCacheKnowsIsCachedInTheProgramsOwnHome)
{
    outside::OutsideProcess run;
    ASSERT_TRUE(run.home.isValid());
    // A font in the program's own fonts folder, which no cache knows: listing the fonts makes fontconfig scan
    // it and write its cache.
    const QString fonts = run.home.path() + "/.local/share/fonts";
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts + "/DejaVuSans.ttf"));
    const QString system = "/var/cache/fontconfig";
    const auto before = Listing(system);

    const QString fcList = QStandardPaths::findExecutable("fc-list");
    ASSERT_FALSE(fcList.isEmpty()) << "fc-list is not installed (the test script installs fontconfig)";
    ASSERT_TRUE(run.start(fcList, {":", "file"}));
    ASSERT_TRUE(run.process.waitForFinished(60000));
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(run.process.readAll()).contains(fonts + "/DejaVuSans.ttf"))
        << "the program saw the font";

    EXPECT_EQ(Listing(system), before) << "the system's font caches changed";
    int kept = 0;
    for (const QString& name : Listing(run.home.path() + "/.cache/fontconfig").keys())
        kept += name.contains("-le64.cache-") ? 1 : 0;
    EXPECT_EQ(kept, 1) << "the folder's cache, in the program's own home";
}

} // namespace
