#pragma once
// The main of a benchmark that needs a Qt application object: `App` is QCoreApplication,
// or QGuiApplication for drawing (on the offscreen platform unless one is named).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <type_traits>

template <class App>
int runBenchmarks(int argc, char** argv) {
    if constexpr (std::is_base_of_v<QGuiApplication, App>)
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
