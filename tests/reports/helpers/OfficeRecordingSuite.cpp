// A stand-in for the office suite's program, for the tests of how the bridge ends the suite. Started
// as the bridge starts the suite, it accepts the bridge on the pipe its --accept argument names and
// answers what connecting asks: the component context, its service manager, and a desktop made by
// it. It writes every call it gets, one line each, and the signal it gets asked to end with, to the
// file COURTLOG_RECORDING_SUITE_LOG names:
//   getInstance StarOffice.ComponentContext / getServiceManager / createInstance <service> /
//   terminate / signal 15 ...
// Asked to terminate, it ends its process there and then, before it answers, as the real suite may:
// the connection closes under the caller's call. With COURTLOG_RECORDING_SUITE_STUBBORN set it writes
// the polite signal down but goes on running, as a suite that hangs would.

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XInstanceProvider.hpp>
#include <com/sun/star/connection/Acceptor.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase2.hxx>
#include <rtl/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace uno = css::uno;
using rtl::OUString;

int g_log = -1;

// One line in one write, so that the lines of a call and of a signal never mix.
void Record(const std::string& line) {
    const std::string text = line + '\n';
    if (::write(g_log, text.data(), text.size()) < 0) ::_exit(3);
}

void Record(const char* what, const OUString& name) {
    Record(std::string(what) + ' ' + OUStringToOString(name, RTL_TEXTENCODING_UTF8).getStr());
}

char g_signalLine[32];

extern "C" void RecordSignal(int) {
    if (::write(g_log, g_signalLine, std::strlen(g_signalLine)) < 0) ::_exit(3);
    if (!std::getenv("COURTLOG_RECORDING_SUITE_STUBBORN")) ::_exit(0);
}

class TDesktop : public cppu::WeakImplHelper1<css::frame::XDesktop> {
public:
    sal_Bool SAL_CALL terminate() override {
        Record("terminate");
        ::_exit(0);
    }
    void SAL_CALL addTerminateListener(const uno::Reference<css::frame::XTerminateListener>&) override {
        Record("addTerminateListener");
    }
    void SAL_CALL removeTerminateListener(const uno::Reference<css::frame::XTerminateListener>&) override {
        Record("removeTerminateListener");
    }
    uno::Reference<css::container::XEnumerationAccess> SAL_CALL getComponents() override {
        Record("getComponents");
        return {};
    }
    uno::Reference<css::lang::XComponent> SAL_CALL getCurrentComponent() override {
        Record("getCurrentComponent");
        return {};
    }
    uno::Reference<css::frame::XFrame> SAL_CALL getCurrentFrame() override {
        Record("getCurrentFrame");
        return {};
    }
};

class TServiceManager
    : public cppu::WeakImplHelper2<css::lang::XMultiComponentFactory, css::lang::XMultiServiceFactory> {
public:
    uno::Reference<uno::XInterface> SAL_CALL createInstance(const OUString& service) override {
        Record("createInstance", service);
        return Make(service);
    }
    uno::Reference<uno::XInterface> SAL_CALL
    createInstanceWithArguments(const OUString& service, const uno::Sequence<uno::Any>&) override {
        Record("createInstanceWithArguments", service);
        return Make(service);
    }
    uno::Reference<uno::XInterface>
        SAL_CALL createInstanceWithContext(const OUString& service,
                                           const uno::Reference<uno::XComponentContext>&) override {
        Record("createInstanceWithContext", service);
        return Make(service);
    }
    uno::Reference<uno::XInterface> SAL_CALL
    createInstanceWithArgumentsAndContext(const OUString& service, const uno::Sequence<uno::Any>&,
                                          const uno::Reference<uno::XComponentContext>&) override {
        Record("createInstanceWithArgumentsAndContext", service);
        return Make(service);
    }
    uno::Sequence<OUString> SAL_CALL getAvailableServiceNames() override {
        Record("getAvailableServiceNames");
        const OUString desktop("com.sun.star.frame.Desktop");
        return uno::Sequence<OUString>(&desktop, 1);
    }

private:
    static uno::Reference<uno::XInterface> Make(const OUString& service) {
        if (service == "com.sun.star.frame.Desktop") return static_cast<cppu::OWeakObject*>(new TDesktop);
        return {};
    }
};

class TContext : public cppu::WeakImplHelper1<uno::XComponentContext> {
public:
    uno::Any SAL_CALL getValueByName(const OUString& name) override {
        Record("getValueByName", name);
        return {};
    }
    uno::Reference<css::lang::XMultiComponentFactory> SAL_CALL getServiceManager() override {
        Record("getServiceManager");
        return m_manager;
    }

private:
    uno::Reference<css::lang::XMultiComponentFactory> m_manager{new TServiceManager};
};

class TInstances : public cppu::WeakImplHelper1<css::bridge::XInstanceProvider> {
public:
    uno::Reference<uno::XInterface> SAL_CALL getInstance(const OUString& name) override {
        Record("getInstance", name);
        if (name != "StarOffice.ComponentContext") throw css::container::NoSuchElementException(name);
        return m_context;
    }

private:
    uno::Reference<uno::XComponentContext> m_context{new TContext};
};

// "pipe,name=X" out of "--accept=pipe,name=X;urp;".
std::string AcceptedConnection(int argc, char** argv) {
    const std::string option = "--accept=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0)
            return argument.substr(option.size(), argument.find(';') - option.size());
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const char* logName = std::getenv("COURTLOG_RECORDING_SUITE_LOG");
    const std::string connection = AcceptedConnection(argc, argv);
    if (!logName || connection.empty()) return 2;
    g_log = ::open(logName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (g_log < 0) return 2;
    std::snprintf(g_signalLine, sizeof g_signalLine, "signal %d\n", SIGTERM);
    struct sigaction recorded {};
    recorded.sa_handler = RecordSignal;
    // a stubborn suite goes on accepting as if nothing happened
    recorded.sa_flags = SA_RESTART;
    sigemptyset(&recorded.sa_mask);
    ::sigaction(SIGTERM, &recorded, nullptr);

    // Ended by a signal or by terminate, never by returning: the runtime's objects stay as they are.
    try {
        rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                            OUString("vnd.sun.star.pathname:" COURTLOG_OFFICE_PROGRAM_DIR "/fundamentalrc"));
        const uno::Reference<uno::XComponentContext> context =
            cppu::defaultBootstrap_InitialComponentContext();
        const auto acceptor = css::connection::Acceptor::create(context);
        const auto bridges = css::bridge::BridgeFactory::create(context);
        const uno::Reference<css::bridge::XInstanceProvider> instances(new TInstances);
        std::vector<uno::Reference<css::bridge::XBridge>> accepted;
        for (;;)
            accepted.push_back(bridges->createBridge(
                OUString(), OUString("urp"), acceptor->accept(OUString::createFromAscii(connection.c_str())),
                instances));
    } catch (const uno::Exception& e) {
        Record("failed", e.Message);
    }
    ::_exit(1);
}
