// The floor for the app's window figures: a bare Qt window showing one picture (the meter's
// background) and nothing else. `--screenshot <file> --screenshot-after 0` draws it once,
// writes it as PNG and exits, as the app does with the same options, so that start to first
// frame compares like with like.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QLabel label;
    label.resize(480, 800);
    QImage picture(label.size() * label.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QSvgRenderer svg(QStringLiteral(QUENTARO_ASSET_DIR "/pictures/BG.svg"));
    QPainter p(&picture);
    svg.render(&p);
    p.end();
    label.setPixmap(QPixmap::fromImage(picture));
    const auto option = [&](const char* name) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    if (const QString file = option("--screenshot"); !file.isEmpty())
        QTimer::singleShot(option("--screenshot-after").toInt(), &label, [&label, file] {
            label.grab().save(file, "PNG");
            QCoreApplication::exit(0);
        });
    label.show();
    return QApplication::exec();
}
