// Child process of the store's kill test: loads the state from the folder given as the
// only argument, then saves again and again, one stored route more each time. Saves come
// in runs of one to three without waiting; after each run, once its saves are on the
// device, it prints the number of routes of the run's last save on its own line.
#include <cstdio>
#include <memory>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "store/FileStore.hpp"

namespace {
constexpr int kLongestRun = 3;  // the kill test's bound on saves made beyond the last printed
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer FOLDER\n");
        return 2;
    }
    store::FileStoreProvider stores(argv[1]);
    rt::Platform p;
    p.stores = &stores;
    rt::setPlatform(p);

    AppVars::holeSO();
    for (int runs = 0; runs < 1000000; ++runs) {
        int n = 0;
        for (int left = runs % kLongestRun; left >= 0; --left) {
            n = static_cast<int>(AppVars::routeArray.size()) + 1;
            auto r = std::make_shared<RouteVO>();
            r->gesamtbetrag(n);
            r->startadresse("Route " + std::to_string(n));
            r->startdate(rt::Date{1'450'000'000'000 + n});
            AppVars::routeArray.insert(AppVars::routeArray.begin(), std::move(r));
            AppVars::startcounter = n;
            AppVars::speicherSO();
        }
        AppVars::speicherSOWarten();
        if (std::printf("%d\n", n) < 0 || std::fflush(stdout) != 0) return 0;
    }
    return 0;
}
