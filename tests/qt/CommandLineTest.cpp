// The executable's options and where they come from.
#include <gtest/gtest.h>

#include "shell/CommandLine.hpp"

namespace {
// Puts a program name in front, as in a real argument list, so the tests name only what follows
// it. The environment is empty unless a test passes one, which keeps variables of the machine
// running the tests out of the results.
CommandLine parse(QStringList args, QProcessEnvironment env = {}) {
    args.prepend("quentaro");
    return parseCommandLine(args, env);
}
}  // namespace

TEST(CommandLine, Options) {
    CommandLine c = parse({"--demo", "--size", "600x1000", "--dump-tree", "/tmp/t.txt", "--data-dir", "/tmp/d",
                           "--screenshot", "s.png", "--screenshot-after", "200", "--screen", "Units_Screen"});
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_TRUE(c.options.demo);
    EXPECT_EQ(c.options.windowSize, QSize(600, 1000));
    EXPECT_EQ(c.options.dumpTree, "/tmp/t.txt");
    EXPECT_EQ(c.options.dataDir, "/tmp/d");
    EXPECT_EQ(c.options.screenshot, "s.png");
    EXPECT_EQ(c.options.screenshotAfterMs, 200);
    EXPECT_EQ(c.options.screen, "Units_Screen");

    // A tap is written as milliseconds, a colon, then x,y. The option may be repeated: the taps
    // are kept in the order given, and coordinates may have fractions.
    CommandLine taps = parse({"--tap", "2000:80,705", "--tap", "9000:240.5,700"});
    ASSERT_TRUE(taps.error.isEmpty()) << taps.error.toStdString();
    ASSERT_EQ(taps.options.taps.size(), 2u);
    EXPECT_EQ(taps.options.taps[0].atMs, 2000);
    EXPECT_EQ(taps.options.taps[0].at, QPointF(80, 705));
    EXPECT_EQ(taps.options.taps[1].at, QPointF(240.5, 700));

    // A wheel event has the form of a tap with a third number, the units to turn. These may be
    // negative, while a negative time is refused for a tap below.
    CommandLine wheel = parse({"--wheel", "3000:240,400,-900000", "--screen", "SavedRoutes_Screen"});
    ASSERT_TRUE(wheel.error.isEmpty()) << wheel.error.toStdString();
    ASSERT_EQ(wheel.options.wheels.size(), 1u);
    EXPECT_EQ(wheel.options.wheels[0].atMs, 3000);
    EXPECT_EQ(wheel.options.wheels[0].at, QPointF(240, 400));
    EXPECT_EQ(wheel.options.wheels[0].units, -900000);
    EXPECT_EQ(wheel.options.screen, "SavedRoutes_Screen");
}

TEST(CommandLine, EnvironmentFillsWhatTheOptionsLeaveOut) {
    QProcessEnvironment env;
    env.insert("QUENTARO_DATA_DIR", "/env/data");
    env.insert("QUENTARO_DUMP_TREE", "/env/tree.txt");
    CommandLine fromEnv = parse({}, env);
    EXPECT_EQ(fromEnv.options.dataDir, "/env/data");
    EXPECT_EQ(fromEnv.options.dumpTree, "/env/tree.txt");
    // The environment still names /env/data here, so this shows that a given option wins over its
    // variable.
    CommandLine given = parse({"--data-dir", "/opt/data"}, env);
    EXPECT_EQ(given.options.dataDir, "/opt/data");
}

TEST(CommandLine, WrongArgumentsAreReported) {
    // Each entry is a whole command line with one mistake. For the limits the values just outside
    // are used: 119 and 4097 for a width, 600001 for the screenshot delay. The taps lack a time,
    // have one that is no number or is negative, or have one coordinate too few or too many. An
    // option that needs a value is refused when it comes last without one.
    const QStringList bad[] = {{"--size", "big"},
                               {"--size", "480"},
                               {"--size", "99999x99999"},
                               {"--size", "4097x800"},
                               {"--size", "119x800"},
                               {"--screenshot-after", "-5"},
                               {"--screenshot-after", "600001"},
                               {"--no-such-option"},
                               {"stray"},
                               {"--data-dir"},
                               {"--replay-speed", "0"},
                               {"--replay-speed", "1e-7"},
                               {"--replay-speed", "inf"},
                               {"--replay-speed", "fast"},
                               {"--tap", "80,705"},
                               {"--tap", "x:80,705"},
                               {"--tap", "-1:80,705"},
                               {"--tap", "100:80"},
                               {"--tap", "100:80,705,1"},
                               {"--wheel", "100:80,705"},
                               {"--wheel", "100:80,705,nan"},
                               {"--screen"}};
    // Only the presence of an error text is checked, not its wording, so messages can be reworded
    // freely.
    for (const QStringList& args : bad) EXPECT_FALSE(parse(args).error.isEmpty()) << args.join(' ').toStdString();
    // The edges themselves are good.
    const QStringList good[] = {{"--size", "120x4096"},
                                {"--screenshot-after", "600000"},
                                {"--replay-speed", "0.001"},
                                {"--replay-speed", "1000000"}};
    // Together with the refusals above this pins the limits: 120 passes as a width where 119 does
    // not, and 600000 as a delay where 600001 does not. A changed limit has to be changed in both
    // lists.
    for (const QStringList& args : good) EXPECT_TRUE(parse(args).error.isEmpty()) << args.join(' ').toStdString();
}
