/*
 * Puts TLS in front of a running plain test server: it decrypts a request, passes it on unchanged
 * over a loopback connection, collects the answer and sends it back encrypted. The constructor
 * makes a fresh key and a self-signed certificate, whose PEM text is kept in Certificate for
 * clients to trust, and starts listening only once the TLS context is complete. For a connection,
 * HandleConnection runs a TTlsSession, whose Drive method moves bytes between OpenSSL's memory
 * buffers and the socket. The plain server must keep running as long as requests are made, since
 * only its port is kept.
 */
#include "tests/update/LocalHttpsServer.h"

#include "tests/update/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

// Applies to each single wait, both for the TLS client and for the plain server.
constexpr int ReplyTimeoutMs = 5000;
constexpr std::size_t MaxRequestBytes = 64 * 1024;
constexpr long ValidSeconds = 24 * 60 * 60;
constexpr const char* Host = "127.0.0.1";

// Makes an OpenSSL free function part of the deleter's type, so the pointers carry no extra state.
// The function must return void, which BIO_free_all does and BIO_free does not.
template <typename T, void (*Free)(T*)>
struct TFreeWith {
    void operator()(T* Object) const { Free(Object); }
};
using TKey = std::unique_ptr<EVP_PKEY, TFreeWith<EVP_PKEY, EVP_PKEY_free>>;
using TCertificate = std::unique_ptr<X509, TFreeWith<X509, X509_free>>;
using TContext = std::unique_ptr<SSL_CTX, TFreeWith<SSL_CTX, SSL_CTX_free>>;
using TSession = std::unique_ptr<SSL, TFreeWith<SSL, SSL_free>>;
using TBio = std::unique_ptr<BIO, TFreeWith<BIO, BIO_free_all>>;

// Turns a failed setup step into an exception. What completes the sentence "cannot ...".
void Require(bool Done, const char* What) {
    if (!Done)
        throw std::runtime_error(std::string("test https server: cannot ") + What);
}

// Certificate is passed as both issuer and subject because it signs itself. Its public key must
// already be set, as the "hash" key identifier is computed from it.
void AddExtension(X509* Certificate, int Nid, const char* Value) {
    X509V3_CTX Context;
    X509V3_set_ctx_nodb(&Context);
    X509V3_set_ctx(&Context, Certificate, Certificate, nullptr, nullptr, 0);
    X509_EXTENSION* Extension = X509V3_EXT_conf_nid(nullptr, &Context, Nid, Value);
    Require(Extension != nullptr && X509_add_ext(Certificate, Extension, -1) == 1,
            "add a certificate extension");
    // X509_add_ext stores a copy, so this object still has to be freed here.
    X509_EXTENSION_free(Extension);
}

// A certificate for Host, valid from an hour ago for a day, signed by Key.
TCertificate SelfSigned(EVP_PKEY* Key) {
    TCertificate Certificate(X509_new());
    Require(Certificate != nullptr, "make a certificate");
    X509* C = Certificate.get();
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(C, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(C), 1);
    X509_gmtime_adj(X509_getm_notBefore(C), -3600);
    // Counted from now, not from notBefore, so the whole span is 25 hours: 3600 s back and 86400 s
    // ahead. The hour back tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notAfter(C), ValidSeconds);
    Require(X509_set_pubkey(C, Key) == 1, "set the certificate's key");
    X509_NAME* Name = X509_get_subject_name(C);
    X509_NAME_add_entry_by_txt(Name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(Host), -1, -1, 0);
    // Issuer equal to subject marks the certificate as self-signed, so a client can use it as its
    // own trust anchor.
    X509_set_issuer_name(C, Name);
    AddExtension(C, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(C, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(C, NID_subject_key_identifier, "hash");
    // Clients that connect to an IP address match it against an IP entry here, not a DNS one.
    AddExtension(C, NID_subject_alt_name, (std::string("IP:") + Host).c_str());
    // Signing comes last because the signature covers all the fields and extensions set above.
    Require(X509_sign(C, Key, EVP_sha256()) > 0, "sign the certificate");
    return Certificate;
}

std::string PemOf(X509* Certificate) {
    TBio Memory(BIO_new(BIO_s_mem()));
    Require(Memory != nullptr && PEM_write_bio_X509(Memory.get(), Certificate) == 1,
            "write the certificate");
    char* Data = nullptr;
    // Data points into the BIO's own buffer and has no terminating zero, so it is copied by length
    // before Memory is freed.
    const long Size = BIO_get_mem_data(Memory.get(), &Data);
    return std::string(Data, std::size_t(Size));
}

bool SendAll(TSocketHandle Socket, const char* Data, std::size_t Size) {
    while (Size > 0) {
        const long Sent = SendSome(Socket, Data, Size);
        if (Sent <= 0)
            return false;
        Data += Sent;
        Size -= std::size_t(Sent);
    }
    return true;
}

// The caller owns the returned socket and must close it. Any failure gives NoSocket and leaves
// nothing open.
TSocketHandle ConnectToLoopback(int Port) {
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        return NoSocket;
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = htons(std::uint16_t(Port));
    if (connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0) {
        close(Socket);
        return NoSocket;
    }
    return Socket;
}

// One TLS session over a socket. OpenSSL works on memory buffers here and
// the bytes go through the same socket calls as the plain server's, so that
// every wait can be cut short by the stop signal and no write raises SIGPIPE.
class TTlsSession {
public:
    TTlsSession(SSL_CTX* Context, TSocketHandle Socket, TSocketHandle Stop)
        : Session(SSL_new(Context)), Socket(Socket), Stop(Stop) {
        BIO* In = BIO_new(BIO_s_mem());
        BIO* Out = BIO_new(BIO_s_mem());
        Require(Session != nullptr && In != nullptr && Out != nullptr, "start a session");
        // From here the session owns both buffers, so In and Out are plain pointers that must not
        // be freed separately.
        SSL_set_bio(Session.get(), In, Out);
        this->Out = Out;
        this->In = In;
        SSL_set_accept_state(Session.get());
    }

    // Zero counts as failure too: the peer closed before the handshake was complete.
    bool Handshake() {
        return Drive([&] { return SSL_do_handshake(Session.get()); }) > 0;
    }
    // What one read gave; 0 when the peer closed, negative on an error.
    int Read(char* Data, int Size) {
        return Drive([&] { return SSL_read(Session.get(), Data, Size); });
    }
    // Empty data succeeds without calling SSL_write, which is not meant for zero bytes. Otherwise
    // success means that all of Data was taken, as partial writes are not enabled.
    bool Write(const std::string& Data) {
        return Data.empty() ||
               Drive([&] { return SSL_write(Session.get(), Data.data(), int(Data.size())); }) > 0;
    }
    // Sends the close notice, so that the client can tell a finished answer from a broken
    // connection. It does not wait for the client's own notice.
    void Close() {
        SSL_shutdown(Session.get());
        Flush();
    }

private:
    // Empties what OpenSSL has written to Out into the socket. A memory buffer with nothing left
    // gives a result of zero or less, which ends the loop.
    bool Flush() {
        char Buffer[16 * 1024];
        int Got;
        while ((Got = BIO_read(Out, Buffer, sizeof Buffer)) > 0)
            if (!SendAll(Socket, Buffer, std::size_t(Got)))
                return false;
        return true;
    }

    // Runs Step until it no longer waits for the peer, sending what it wrote.
    template <typename TStep>
    int Drive(TStep Step) {
        for (;;) {
            const int Result = Step();
            // Sent before the result is looked at: the peer may need these bytes before it
            // replies, so waiting first could leave both sides waiting. An alert from a failed
            // step also goes out this way.
            if (!Flush())
                return -1;
            if (Result > 0)
                return Result;
            const int Error = SSL_get_error(Session.get(), Result);
            if (Error == SSL_ERROR_ZERO_RETURN)
                return 0;
            // Writing to a memory buffer does not block, so needing more input is the one state
            // worth waiting for.
            if (Error != SSL_ERROR_WANT_READ)
                return -1;
            const int Ready = WaitReadable({Socket, Stop}, ReplyTimeoutMs);
            if (Ready <= 0 || (Ready & 2) != 0)
                return -1;
            char Buffer[16 * 1024];
            const long Got = ReceiveSome(Socket, Buffer, sizeof Buffer);
            // Zero means the peer closed the socket without a TLS close notice; Read reports it
            // just like a proper close.
            if (Got <= 0)
                return int(Got);
            // The next round repeats Step with the same arguments, as OpenSSL expects of a retried
            // call.
            BIO_write(In, Buffer, int(Got));
        }
    }

    TSession Session;
    BIO* In = nullptr;  // owned by Session
    BIO* Out = nullptr; // owned by Session
    TSocketHandle Socket;
    TSocketHandle Stop;
};

} // namespace

struct TLocalHttpsServer::TTls {
    TKey Key;
    TCertificate Certificate;
    TContext Context;
};

TLocalHttpsServer::TLocalHttpsServer(const TLocalHttpServer& Plain)
    : Tls(std::make_unique<TTls>()), PlainPort(Plain.LocalPort()) {
    Tls->Key.reset(EVP_EC_gen("P-256"));
    Require(Tls->Key != nullptr, "make a key");
    Tls->Certificate = SelfSigned(Tls->Key.get());
    Certificate = PemOf(Tls->Certificate.get());
    // The certificate goes in before the key, so that loading the key also checks that the two
    // match.
    Tls->Context.reset(SSL_CTX_new(TLS_server_method()));
    SSL_CTX* Context = Tls->Context.get();
    Require(Context != nullptr && SSL_CTX_set_min_proto_version(Context, TLS1_2_VERSION) == 1 &&
                SSL_CTX_use_certificate(Context, Tls->Certificate.get()) == 1 &&
                SSL_CTX_use_PrivateKey(Context, Tls->Key.get()) == 1,
            "set up TLS");
    // Must come last, since a connection may arrive at once and its handler uses Tls->Context.
    Server.Start([this](TSocketHandle Client) { HandleConnection(Client); });
}

TLocalHttpsServer::~TLocalHttpsServer() = default;

std::string TLocalHttpsServer::Url(const std::string& Path) const {
    return std::string("https://") + Host + ":" + std::to_string(Server.LocalPort()) + Path;
}

void TLocalHttpsServer::HandleConnection(TSocketHandle Client) {
    TTlsSession Session(Tls->Context.get(), Client, Server.StopSignal());
    if (!Session.Handshake())
        return;
    std::string Request;
    while (Request.find("\r\n\r\n") == std::string::npos) {
        char Buffer[4096];
        const int Got = Session.Read(Buffer, sizeof Buffer);
        // Tested before appending, as in the plain server, so the limit can be passed by one
        // buffer.
        if (Got <= 0 || Request.size() > MaxRequestBytes)
            return;
        Request.append(Buffer, std::size_t(Got));
    }

    // The plain server answers and closes; its answer goes back whole.
    const TSocketHandle Plain = ConnectToLoopback(PlainPort);
    // The client has completed its handshake by now, but gets no HTTP answer.
    if (Plain == NoSocket)
        return;
    std::string Reply;
    if (SendAll(Plain, Request.data(), Request.size())) {
        for (;;) {
            const int Ready = WaitReadable({Plain, Server.StopSignal()}, ReplyTimeoutMs);
            // A timeout or stop ends the collecting but keeps what has arrived. A stalled route
            // therefore reaches the client as a partial answer after 5000 ms of silence, and a
            // slow one arrives in one go.
            if (Ready <= 0 || (Ready & 2) != 0)
                break;
            char Buffer[16 * 1024];
            const long Got = ReceiveSome(Plain, Buffer, sizeof Buffer);
            if (Got <= 0)
                break;
            Reply.append(Buffer, std::size_t(Got));
        }
    }
    // Closed before the reply is written, which also frees a plain server still holding a stalled
    // route open.
    CloseSocket(Plain);
    // An empty Reply passes Write too, so the client then sees an orderly TLS close with no data.
    if (Session.Write(Reply))
        Session.Close();
    ShutdownSending(Client);
}
