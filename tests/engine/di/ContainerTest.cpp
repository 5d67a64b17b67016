/*
 * Drives the container through binding, resolving, starting and destruction, and compares what
 * comes out with counts, pointers and exact error texts. The service types record their
 * constructions or destructions in static members, so a test can see how many objects were made,
 * when, and in what order. Those counters outlive a test, so the fixture resets the ones it shares
 * before each test and supplies a new container. The logs are static pointers aimed at a vector
 * local to one test, and they go back to null before that vector is destroyed.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Container;
using engine::Deps;
using engine::Lifetime;

// --- services -----------------------------------------------------------------

struct IA {
    virtual ~IA() = default;
    int a = 1;
};
struct IB {
    virtual ~IB() = default;
    // Differs from IA::a, so an IB pointer left at the IA subobject would show up as a wrong
    // number.
    int b = 2;
};

// Two bases at different offsets, so a wrong pointer adjustment shows.
struct Impl : IA, IB {
    static inline int made = 0;
    Impl() { ++made; }
};

struct Lazy {
    static inline int made = 0;
    Lazy() { ++made; }
};
struct Eager {
    static inline int made = 0;
    Eager() { ++made; }
};
// A type apart from Eager, so the two orders of calling NonLazy and a lifetime method are counted
// separately.
struct EagerSingle {
    static inline int made = 0;
    EagerSingle() { ++made; }
};

// A(B(C)), B behind an interface.
struct C {
    // Null means no logging, so tests that build C or B for other reasons need no log.
    static inline std::vector<std::string>* order = nullptr;
    C() {
        if (order) order->push_back("C");
    }
};
struct IBee {
    virtual ~IBee() = default;
    virtual std::shared_ptr<C> GetC() const = 0;
};
struct B : IBee {
    using Dependencies = Deps<C>;
    explicit B(std::shared_ptr<C> c) : c_(std::move(c)) {
        if (C::order) C::order->push_back("B");
    }
    std::shared_ptr<C> GetC() const override { return c_; }
    std::shared_ptr<C> c_;
};
// Deps lists the services in the order of the constructor's parameters. A change to one needs the
// same change to the other.
struct A {
    using Dependencies = Deps<IBee, std::vector<int>>;
    A(std::shared_ptr<IBee> b, std::shared_ptr<std::vector<int>> data) : bee(std::move(b)), numbers(std::move(data)) {
        if (C::order) C::order->push_back("A");
    }
    std::shared_ptr<IBee> bee;
    std::shared_ptr<std::vector<int>> numbers;
};

// Named like the game's services, for the error messages.
struct ILibrary {
    virtual ~ILibrary() = default;
};
struct Library : ILibrary {};
struct LevelLoader {
    using Dependencies = Deps<ILibrary>;
    explicit LevelLoader(std::shared_ptr<ILibrary>) {}
};
struct LevelState {
    using Dependencies = Deps<LevelLoader>;
    explicit LevelState(std::shared_ptr<LevelLoader>) {}
};

// Each half of the cycle names the other, so one must be declared first. An incomplete type is
// enough for Deps and for a shared_ptr parameter.
struct CycleB;
struct CycleA {
    using Dependencies = Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    using Dependencies = Deps<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

// Counts an attempt before the possible throw and a live object after it. A constructor that
// throws gets no destructor call, so alive stays balanced: a failed try leaves attempts at 1 and
// alive at 0.
struct Flaky {
    static inline bool fail = true;
    static inline int attempts = 0;
    static inline int alive = 0;
    Flaky() {
        ++attempts;
        if (fail) throw std::runtime_error("boom");
        ++alive;
    }
    ~Flaky() { --alive; }
};
struct NeedsFlaky {
    static inline int made = 0;
    using Dependencies = Deps<Flaky>;
    explicit NeedsFlaky(std::shared_ptr<Flaky>) { ++made; }
};

// Records its destruction in a shared log.
template <int N>
struct Logged {
    // Each N has its own static pointer, so a test that wants one shared log must set it for every
    // N it uses.
    static inline std::vector<int>* log = nullptr;
    ~Logged() {
        if (log) log->push_back(N);
    }
};

class ContainerTest : public ::testing::Test {
protected:
    // Static counters carry over between tests in one process, and the throwing-constructor test
    // ends with fail set to false. Without the reset the results would depend on test order.
    void SetUp() override {
        Impl::made = Lazy::made = Eager::made = EagerSingle::made = 0;
        Flaky::fail = true;
        Flaky::attempts = Flaky::alive = 0;
        NeedsFlaky::made = 0;
    }
    // Destroyed after the test body's locals, so a factory that captures a local by reference must
    // not run once the body has ended.
    Container c;
};

// Turns a lifetime known only at run time into the matching builder call, so one table can drive
// the three cases.
void Apply(engine::BindingBuilder<Impl> binding, Lifetime lifetime) {
    switch (lifetime) {
        case Lifetime::Cached: binding.AsCached(); break;
        case Lifetime::Single: binding.AsSingle(); break;
        case Lifetime::Transient: binding.AsTransient(); break;
    }
}

// --- lifetimes --------------------------------------------------------------------

TEST_F(ContainerTest, LifetimesShareInstancesWithinAndAcrossBindings) {
    struct Case {
        Lifetime lifetime;
        bool sameWithinBinding;
        bool sameAcrossBindings;
        // Constructions after four resolves, two through each binding: Cached makes one per
        // binding statement (2), Single one per concrete type (1), Transient one per resolve (4).
        int made;
    };
    const Case cases[] = {
        {Lifetime::Cached, true, false, 2},
        {Lifetime::Single, true, true, 1},
        {Lifetime::Transient, false, false, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.lifetime));
        Impl::made = 0;
        // New for each row, because binding IA or IB again in the same container would be refused
        // as a conflict.
        Container container;
        // Two binding statements of the one concrete type.
        Apply(container.BindInterfacesTo<Impl, IA>(), k.lifetime);
        Apply(container.BindInterfacesTo<Impl, IB>(), k.lifetime);
        EXPECT_EQ(Impl::made, 0) << "nothing is created before it is needed";

        // All four results stay held until the comparisons are done. Otherwise a freed transient
        // object's address could be reused and two objects would look like one.
        auto a1 = container.Resolve<IA>();
        auto a2 = container.Resolve<IA>();
        auto b1 = container.Resolve<IB>();
        auto b2 = container.Resolve<IB>();
        EXPECT_EQ(a1 == a2, k.sameWithinBinding);
        EXPECT_EQ(static_cast<Impl*>(b1.get()) == static_cast<Impl*>(b2.get()), k.sameWithinBinding);
        // IA and IB lie at different addresses inside one Impl, so both pointers are brought back
        // to the whole object before they are compared.
        EXPECT_EQ(static_cast<Impl*>(a1.get()) == static_cast<Impl*>(b1.get()), k.sameAcrossBindings);
        EXPECT_EQ(Impl::made, k.made);
    }
}

TEST_F(ContainerTest, SelfAndInterfacesResolveToOneObject) {
    c.BindSelfAndInterfaces<Impl, IA, IB>();  // cached by default
    auto self = c.Resolve<Impl>();
    auto ia = c.Resolve<IA>();
    auto ib = c.Resolve<IB>();
    EXPECT_EQ(ia.get(), static_cast<IA*>(self.get()));
    EXPECT_EQ(ib.get(), static_cast<IB*>(self.get()));
    EXPECT_EQ(ib->b, 2);  // the IB pointer really points at the IB subobject
    EXPECT_EQ(Impl::made, 1);
}

TEST_F(ContainerTest, LazyUntilResolvedEagerAtStartOnly) {
    c.BindSelfAndInterfaces<Lazy>().AsCached();
    c.Bind<Eager>().AsCached().NonLazy();
    // Calls NonLazy before the lifetime, the reverse of the line above, since the builder must
    // accept either order.
    c.Bind<EagerSingle>().NonLazy().AsSingle();
    EXPECT_EQ(Eager::made + EagerSingle::made, 0) << "eager services wait for Start";

    c.Start();
    EXPECT_EQ(Lazy::made, 0);
    EXPECT_EQ(Eager::made, 1);
    EXPECT_EQ(EagerSingle::made, 1);

    // A later installer adds more; Start again creates only what is new.
    c.BindInterfacesTo<Impl, IA>().NonLazy();
    c.Start();
    EXPECT_EQ(Eager::made, 1);
    EXPECT_EQ(EagerSingle::made, 1);
    EXPECT_EQ(Impl::made, 1);

    // Lazy is made by the first call and reused by the second. Eager was made by Start, so
    // resolving it adds nothing to its count.
    c.Resolve<Lazy>();
    c.Resolve<Lazy>();
    c.Resolve<Eager>();
    EXPECT_EQ(Lazy::made, 1);
    EXPECT_EQ(Eager::made, 1);
}

// --- construction -------------------------------------------------------------------

TEST_F(ContainerTest, ConstructorArgumentsComeFromTheContainer) {
    std::vector<std::string> order;
    C::order = &order;
    auto numbers = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    c.BindInstance(numbers);
    // Bound before the services it needs. Dependencies are looked up when A is resolved, so the
    // order of the binding statements doesn't matter.
    c.Bind<A>();
    c.BindSelfAndInterfaces<B, IBee>();
    c.Bind<C>().AsSingle();

    auto a = c.Resolve<A>();
    // Detached as soon as the graph is built, so the static pointer can't outlive the local
    // vector.
    C::order = nullptr;
    // A service is constructed only after its dependencies: A needs IBee, which is B, and B needs
    // C, so C finishes first and A last.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(a->bee, c.Resolve<IBee>());
    EXPECT_EQ(a->bee->GetC(), c.Resolve<C>());
    EXPECT_EQ(a->numbers, numbers);
}

TEST_F(ContainerTest, FactoryBuildsWithTheContainerUnderItsLifetime) {
    c.BindInstance(std::make_shared<std::vector<int>>(std::vector<int>{7}));
    int calls = 0;
    c.Bind<C>();
    c.BindSelfAndInterfaces<B, IBee>()
        .FromFactory([&calls](Container& k) {
            ++calls;
            return std::make_shared<B>(k.Resolve<C>());
        })
        .AsTransient();
    // The two resolves use different contracts of one transient binding, so the factory runs twice
    // and gives two B objects. Both hold the same C, because C's own binding keeps the default
    // lifetime.
    auto first = c.Resolve<IBee>();
    auto second = c.Resolve<B>();
    EXPECT_NE(first.get(), static_cast<IBee*>(second.get()));
    EXPECT_EQ(first->GetC(), second->GetC());
    EXPECT_EQ(calls, 2);

    c.Bind<Lazy>().FromFactory([](Container&) { return std::shared_ptr<Lazy>(); });
    // A factory that returns null counts as a failed creation, so the caller gets an exception and
    // not a null service.
    EXPECT_THROW(c.Resolve<Lazy>(), engine::ServiceCreationException);
}

TEST_F(ContainerTest, InstanceBindingsHandOutThatObject) {
    auto impl = std::make_shared<Impl>();
    c.Bind<Impl>().FromInstance(impl).AndInterfaces<IA, IB>().NonLazy();
    auto ia = std::make_shared<Impl>();
    Container other;
    other.BindInstance<IA>(ia);
    c.Start();

    EXPECT_EQ(c.Resolve<Impl>(), impl);
    EXPECT_EQ(c.Resolve<IA>().get(), static_cast<IA*>(impl.get()));
    EXPECT_EQ(c.Resolve<IB>().get(), static_cast<IB*>(impl.get()));
    EXPECT_EQ(other.Resolve<IA>(), ia);
    EXPECT_FALSE(other.HasBinding<Impl>()) << "an instance binding binds only the named contract";
    // Both constructions are the make_shared calls in this test. NonLazy and Start add none, even
    // though the binding is eager.
    EXPECT_EQ(Impl::made, 2) << "the container never constructs a bound instance";

    // An interface, which the container could not construct, bound to an instance.
    auto bee = std::make_shared<B>(std::make_shared<C>());
    other.Bind<IBee>().FromInstance(bee);
    EXPECT_EQ(other.Resolve<IBee>(), bee);
    // Binding an abstract type alone compiles and is accepted. The error comes on Resolve, when
    // there is nothing to build it with.
    c.Bind<IBee>();
    try {
        c.Resolve<IBee>();
        FAIL() << "expected an error";
    } catch (const engine::ServiceCreationException& e) {
        EXPECT_STREQ(e.what(), "Creating IBee failed: it has no default constructor, Dependencies, factory or instance");
    }
}

// --- errors ---------------------------------------------------------------------------

TEST_F(ContainerTest, MissingBindingNamesTheTypeAndWhoNeededIt) {
    c.Bind<LevelState>();
    c.Bind<LevelLoader>();
    try {
        c.Resolve<LevelState>();
        FAIL() << "expected a missing binding";
    } catch (const engine::KeyNotFoundException& e) {
        // The chain reads from the missing type outwards: the direct user first, then the service
        // that was asked for.
        EXPECT_STREQ(e.what(), "No binding for ILibrary, needed by LevelLoader <- LevelState");
    }
    try {
        // Asked for directly, the type has no chain. This also shows that the names from the
        // failed resolve above were dropped.
        c.Resolve<ILibrary>();
        FAIL() << "expected a missing binding";
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "No binding for ILibrary");
    }

    EXPECT_EQ(c.TryResolve<ILibrary>(), nullptr);
    EXPECT_FALSE(c.HasBinding<ILibrary>());
    EXPECT_TRUE(c.HasBinding<LevelLoader>());
    // A bound type whose dependency is missing is a wiring fault, not "absent".
    EXPECT_THROW(c.TryResolve<LevelLoader>(), engine::KeyNotFoundException);

    // The failure left nothing half-made behind: binding the dependency fixes it.
    c.BindInterfacesTo<Library, ILibrary>();
    EXPECT_NE(c.Resolve<LevelState>(), nullptr);
}

TEST_F(ContainerTest, DependencyCycleIsNamed) {
    c.Bind<CycleA>().NonLazy();
    c.Bind<CycleB>();
    for (int attempt = 0; attempt < 2; ++attempt) {  // the same error again, not a stale state
        try {
            c.Resolve<CycleA>();
            FAIL() << "expected a cycle";
        } catch (const engine::InvalidOperationException& e) {
            // The text starts at the type that was resolved and ends where that type comes up
            // again.
            EXPECT_STREQ(e.what(), "Dependency cycle: CycleA -> CycleB -> CycleA");
        }
    }
    EXPECT_THROW(c.Start(), engine::DependencyCycleException) << "Start is no way around it";
}

TEST_F(ContainerTest, RejectsConflictingOrMeaninglessBindings) {
    c.BindSelfAndInterfaces<Impl, IA>();
    try {
        c.BindInstance<IA>(std::make_shared<Impl>());
        FAIL() << "expected a conflict";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "IA is already bound (to Impl)");
    }
    EXPECT_THROW(c.Bind<Impl>(), engine::InvalidOperationException);
    // Binding IB is accepted, and adding IA then collides with the first binding. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((c.BindInterfacesTo<Impl, IB>().AndInterfaces<IA>()), engine::InvalidOperationException);
    EXPECT_THROW(c.BindInstance<Lazy>(nullptr), engine::ArgumentException);
    // Eager and transient contradict each other: every resolve makes a new object, so one made at
    // Start would serve nobody. The next line tries the same pair in the other order.
    EXPECT_THROW(c.Bind<Eager>().AsTransient().NonLazy(), engine::InvalidOperationException);
    EXPECT_THROW(c.Bind<Lazy>().NonLazy().AsTransient(), engine::InvalidOperationException);

    // The first binding still stands, whole.
    EXPECT_EQ(c.Resolve<IA>().get(), static_cast<IA*>(c.Resolve<Impl>().get()));
}

TEST_F(ContainerTest, ThrowingConstructorIsNamedAndNothingHalfMadeIsKept) {
    c.Bind<Flaky>();
    c.Bind<NeedsFlaky>().NonLazy();
    try {
        c.Resolve<NeedsFlaky>();
        FAIL() << "expected the constructor's error";
    } catch (const engine::ServiceCreationException& e) {
        EXPECT_STREQ(e.what(), "Creating Flaky (needed by NeedsFlaky) failed: boom");
        try {
            // The container's exception adds the service names, and the constructor's own
            // exception stays nested inside it for callers that need the cause.
            std::rethrow_if_nested(e);
            FAIL() << "the original error is nested";
        } catch (const std::runtime_error& original) {
            EXPECT_STREQ(original.what(), "boom");
        }
    }
    EXPECT_THROW(c.Start(), engine::ServiceCreationException);
    EXPECT_EQ(NeedsFlaky::made, 0);

    Flaky::fail = false;
    c.Start();
    auto needsFlaky = c.Resolve<NeedsFlaky>();
    c.Resolve<Flaky>();
    // The attempts are the first Resolve, the failing Start and the Start that succeeds. The two
    // resolves after that reuse the kept objects.
    EXPECT_EQ(Flaky::attempts, 3);
    EXPECT_EQ(Flaky::alive, 1);
    EXPECT_EQ(NeedsFlaky::made, 1);
}

// --- scoped bindings ---------------------------------------------------------------

TEST_F(ContainerTest, ScopedBindingsResolveOnlyWhileTheirScopeExists) {
    auto first = std::make_shared<Impl>();
    auto second = std::make_shared<Impl>();
    // The resolver returns a void pointer, which carries no type to adjust by. It must therefore
    // point at the IB subobject already; an Impl pointer passed as void would be read as IB at the
    // wrong offset.
    auto asIB = [](std::shared_ptr<Impl> impl) {
        return [impl]() -> std::shared_ptr<void> { return std::static_pointer_cast<IB>(impl); };
    };
    c.BindScoped(1, typeid(IB), asIB(first));
    EXPECT_TRUE(c.HasBinding<IB>());
    EXPECT_EQ(c.Resolve<IB>().get(), static_cast<IB*>(first.get()));
    EXPECT_EQ(c.Resolve<IB>()->b, 2);

    c.BindScoped(2, typeid(IB), asIB(second));
    EXPECT_EQ(c.Resolve<IB>().get(), static_cast<IB*>(second.get())) << "the newest scene wins";
    // Removing the newest scope uncovers the older binding of the same type, so scopes stack and
    // do not overwrite each other.
    c.RemoveScope(2);
    EXPECT_EQ(c.Resolve<IB>().get(), static_cast<IB*>(first.get()));
    c.RemoveScope(1);
    EXPECT_FALSE(c.HasBinding<IB>());
    EXPECT_THROW(c.Resolve<IB>(), engine::KeyNotFoundException);

    // A resolver whose component is gone reads as missing.
    c.BindScoped(3, typeid(IB), [] { return std::shared_ptr<void>(); });
    // The binding is still registered, but its resolver returns null. Resolve treats that like an
    // unbound type, and TryResolve gives null instead of throwing.
    EXPECT_THROW(c.Resolve<IB>(), engine::KeyNotFoundException);
    EXPECT_EQ(c.TryResolve<IB>(), nullptr);

    // An ordinary binding comes first.
    c.BindScoped(4, typeid(IA), [first] { return std::static_pointer_cast<void>(std::static_pointer_cast<IA>(first)); });
    c.BindInterfacesTo<Impl, IA>();
    // The ordinary binding constructs an Impl of its own, so getting a different object than first
    // proves the scoped resolver was passed over.
    EXPECT_NE(static_cast<Impl*>(c.Resolve<IA>().get()), first.get());
}

TEST_F(ContainerTest, ServicesCanDependOnScopedBindings) {
    auto lib = std::make_shared<Library>();
    c.BindScoped(7, typeid(ILibrary), [lib]() -> std::shared_ptr<void> { return std::static_pointer_cast<ILibrary>(lib); });
    c.Bind<LevelLoader>().NonLazy();
    // Start has to build the eager LevelLoader, whose ILibrary exists only as a scoped binding, so
    // dependencies must search scopes too.
    EXPECT_NO_THROW(c.Start());
}

// --- destruction ----------------------------------------------------------------------

TEST(ContainerDestruction, ReleasesInReverseOrderOfCreation) {
    std::vector<int> log;
    Logged<1>::log = Logged<2>::log = Logged<3>::log = Logged<4>::log = &log;
    {
        Container c;
        // A bound instance counts as created when it is bound, which puts it first here and makes
        // it the last to be released.
        c.BindInstance(std::make_shared<Logged<1>>());
        c.Bind<Logged<2>>();
        c.Bind<Logged<3>>().NonLazy();
        c.Bind<Logged<4>>().AsSingle();
        c.Start();             // 3
        c.Resolve<Logged<4>>();  // then 4
        c.Resolve<Logged<2>>();  // then 2
        // The results of the resolves were discarded at once, yet nothing has died, because the
        // container keeps its own reference to each service.
        EXPECT_TRUE(log.empty());
    }
    // Creation ran 1, 3, 4, 2, and this is its reverse. Binding order was 1, 2, 3, 4, so following
    // that would give 4, 3, 2, 1.
    EXPECT_EQ(log, (std::vector<int>{2, 4, 3, 1}));
    Logged<1>::log = Logged<2>::log = Logged<3>::log = Logged<4>::log = nullptr;
}

// --- names --------------------------------------------------------------------------------

TEST(ContainerTypeName, ReadsLikeTheSource) {
    struct Case {
        const char* demangled;
        const char* expected;
    };
    // Namespaces go at every nesting level, allocator arguments are dropped, the long string type
    // becomes plain string, and closing brackets lose the space between them. Other default
    // arguments stay, such as less<int> in the map.
    const Case cases[] = {
        {"game::LevelLoader", "LevelLoader"},
        {"(anonymous namespace)::Impl", "Impl"},
        {"game::story::ILevelState", "ILevelState"},
        {"std::vector<game::LevelSequence, std::allocator<game::LevelSequence> >", "vector<LevelSequence>"},
        {"std::map<int, std::vector<game::Page, std::allocator<game::Page> >, std::less<int>, "
         "std::allocator<std::pair<int const, std::vector<game::Page, std::allocator<game::Page> > > > >",
         "map<int, vector<Page>, less<int>>"},
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "string"},
    };
    for (const Case& k : cases) EXPECT_EQ(engine::di::ShortenTypeName(k.demangled), k.expected) << k.demangled;
    EXPECT_EQ(engine::di::TypeName(typeid(std::vector<Impl>)), "vector<Impl>");
}

}  // namespace
