// The stored-record loader on any file: no crash, and what it loads survives a save and
// a second load unchanged (load -> save -> load gives the same record).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "VO/PositionVO.hpp"
#include "VO/RouteVO.hpp"
#include "VO/Speicher.hpp"
#include "eigeneKlasse/MySO.hpp"
#include "store/FileStore.hpp"
#include "runtime/ValueBuilder.hpp"

namespace {

// One load as the app does it, then one save; the loaded record as a Value.
rt::Value loadAndSave(store::FileStoreProvider& stores) {
    rt::Platform p;
    p.stores = &stores;
    rt::setPlatform(p);
    Speicher s;
    {
        MySO so("taximeter");
        so.holeSO(s);
        // Waited for: a hand-off to the store's thread for each input would cost far more
        // than the load and the save themselves.
        so.speichernUndWarten(s);
    }
    rt::setPlatform({});
    return rt::ValueBuilder::build(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where there is such a folder: a save syncs, which a disk makes slow.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/store_load_fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/store_load_fuzz-XXXXXX"));
    if (!dir.isValid()) std::abort();
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(f));
    {
        QFile f(dir.filePath("taximeter.json"));
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    store::FileStoreProvider stores(dir.path().toStdString());
    const rt::Value first = loadAndSave(stores);
    const rt::Value second = loadAndSave(stores);
    if (!(first == second)) std::abort();
    return 0;
}
