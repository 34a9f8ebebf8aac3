/*
 * Checks the registry that keeps one open window for each name, the name being the class's
 * kWindowName. open() makes a window or returns the one already there, find() looks it up by
 * class, and close() and closeAll() take windows out at once while Qt deletes them later. Which
 * classes are accepted is checked at compile time, the rest by opening and closing small windows.
 */
#include "kit/windowregistry.h"
#include "support/league_fixture.h"

#include <QApplication>
#include <QPointer>

namespace tolvane::testing {
namespace {

// Two small window classes; Impostor carries Alpha's name by mistake.
class Alpha : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "alpha";
};

class Beta : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "beta";
};

class Impostor : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "alpha";
};

// A window class without a registry name.
class Unnamed : public QWidget {
    Q_OBJECT
};

// Without Q_OBJECT a class has no meta-object of its own for qobject_cast.
class NoMetaObject : public QWidget {
public:
    // It has a name, so the missing meta-object is the one thing that can get it refused.
    static constexpr auto kWindowName = "plain";
};

// Only classes with their own name and meta-object can be registered, so a
// call with any other class does not compile.
static_assert(WindowRegistry::Registered<Alpha>);
// The reverse case: QWidget has a meta-object but no kWindowName.
static_assert(!WindowRegistry::Registered<QWidget>);
static_assert(!WindowRegistry::Registered<Unnamed>);
static_assert(!WindowRegistry::Registered<NoMetaObject>);
static_assert(!WindowRegistry::Registered<QObject>);
// Turns "does this call compile" into a value that can be asserted. This works because find() is
// constrained: a refused class makes the concept false instead of stopping the build.
template <class Window>
concept Findable = requires
{
    WindowRegistry::find<Window>();
};
static_assert(Findable<Beta>);
static_assert(!Findable<Unnamed>);

class WindowRegistryTest : public LeagueFixture {};

TEST_F(WindowRegistryTest, OpensAWindowOnceUnderItsClassName)
{
    int made = 0;
    // Counts its calls, so the test can tell a window that was found again from one made anew.
    auto make = [&made] {
        ++made;
        return new Alpha;
    };
    Alpha* window = WindowRegistry::open<Alpha>(make);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "alpha");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(WindowRegistry::find<Alpha>(), window);

    EXPECT_EQ(WindowRegistry::open<Alpha>(make), window) << "the open window is raised";
    EXPECT_EQ(made, 1);

    Beta* other = WindowRegistry::open<Beta>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->objectName(), "beta");
    EXPECT_EQ(WindowRegistry::find<Alpha>(), window) << "each class keeps its own window";
}

TEST_F(WindowRegistryTest, AClosedWindowIsGoneAtOnceAndDeletedLater)
{
    // A QPointer becomes null when its object is deleted, which lets the test see the deletion
    // without touching a dead window.
    QPointer<Alpha> window = WindowRegistry::open<Alpha>();
    ASSERT_TRUE(window);
    window->close();
    EXPECT_EQ(WindowRegistry::find<Alpha>(), nullptr) << "gone before Qt deletes it";
    // The deletion waits as a posted event, so the test delivers it itself; nullptr means for
    // every receiver.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    Alpha* again = WindowRegistry::open<Alpha>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WindowRegistry::find<Alpha>(), again);
}

TEST_F(WindowRegistryTest, AWindowThatRefusesToOpenLeavesNothingRegistered)
{
    // A factory may return null to refuse. open() passes that on and the name stays free.
    EXPECT_EQ(WindowRegistry::open<Alpha>([]() -> Alpha* { return nullptr; }), nullptr);
    EXPECT_EQ(WindowRegistry::find<Alpha>(), nullptr);
}

TEST_F(WindowRegistryTest, AnotherClassUnderTheSameNameIsNeverHandedOut)
{
    Alpha* window = WindowRegistry::open<Alpha>();
    ASSERT_NE(window, nullptr);
    // The name alpha is registered, but the window under it is no Impostor, so the lookup gives
    // null and not a wrongly typed pointer.
    EXPECT_EQ(WindowRegistry::find<Impostor>(), nullptr);

    bool made = false;
    // The factory must not even run, since a window made here would have no place in the registry.
    EXPECT_EQ(WindowRegistry::open<Impostor>([&made] {
                  made = true;
                  return new Impostor;
              }),
              nullptr);
    EXPECT_FALSE(made) << "the name is taken: no second window under it";
    EXPECT_EQ(WindowRegistry::find<Alpha>(), window);
}

TEST_F(WindowRegistryTest, ClosesOneWindowByNameOrAllOfThem)
{
    QPointer<Alpha> alpha = WindowRegistry::open<Alpha>();
    QPointer<Beta> beta = WindowRegistry::open<Beta>();
    ASSERT_TRUE(alpha && beta);

    WindowRegistry::close(Beta::kWindowName);
    EXPECT_EQ(WindowRegistry::find<Beta>(), nullptr);
    EXPECT_EQ(WindowRegistry::find<Alpha>(), alpha);
    WindowRegistry::close(Beta::kWindowName); // nothing open under it: no effect

    // This is a second Beta; the pointer above still refers to the first. It gives closeAll() two
    // windows of different classes to close.
    WindowRegistry::open<Beta>();
    WindowRegistry::closeAll();
    EXPECT_EQ(WindowRegistry::find<Alpha>(), nullptr);
    EXPECT_EQ(WindowRegistry::find<Beta>(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alpha.isNull());
}

} // namespace
} // namespace tolvane::testing

#include "window_registry_test.moc"
