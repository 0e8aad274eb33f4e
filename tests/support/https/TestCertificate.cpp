/*
 * Builds a two-level chain in memory: a self-signed P-256 authority, then a server certificate
 * signed with the authority's key. Both get their basic fields from makeCert and their extensions
 * from addExtension, and both are signed last because the signature covers everything set before
 * it. The members are filled only once all the checked steps have succeeded, so an early return
 * leaves the object empty and valid() false.
 */
#include "https/TestCertificate.h"

#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace testing_support {
namespace {

// The context carries both certificates because values such as "hash" and "keyid:always" are
// worked out from them. X509_add_ext stores a copy, so ext is freed here whether or not adding it
// worked.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Returns an unsigned certificate; a null issuer makes it name itself as issuer, as the authority
// does.
TestCertificate::Cert makeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer) {
    TestCertificate::Cert cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // An hour of slack either side covers a machine clock that is a little off.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

bool looksLikeIpv4(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

TestCertificate::TestCertificate(const std::string& serverName)
    : TestCertificate(std::vector<std::string>{serverName}) {}

TestCertificate::TestCertificate(const std::vector<std::string>& serverNames) {
    if (serverNames.empty()) return;
    const std::string& serverName = serverNames.front();
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return;

    Cert ca = makeCert(caKey.get(), "Ivorak Test Authority", 1, nullptr);
    if (!ca) return;
    // The authority's key identifier has to exist before the server certificate is built, since
    // "keyid:always" below copies it.
    bool ok = addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") &&
              addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
              addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") &&
              X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0;
    if (!ok) return;

    Cert server = makeCert(serverKey.get(), serverName.c_str(), 2, ca.get());
    if (!server) return;
    std::string altName;
    for (const std::string& name : serverNames) {
        if (!altName.empty()) altName += ",";
        altName += (looksLikeIpv4(name) ? "IP:" : "DNS:") + name;
    }
    ok = addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") &&
         addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature") &&
         addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") &&
         addExtension(server.get(), ca.get(), NID_subject_alt_name, altName.c_str()) &&
         addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") &&
         X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0;
    if (!ok) return;

    caKey_ = std::move(caKey);
    caCert_ = std::move(ca);
    serverKey_ = std::move(serverKey);
    serverCert_ = std::move(server);
}

bool TestCertificate::writeCaFile(const std::filesystem::path& file) const {
    if (!caCert_) return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    bool ok = PEM_write_X509(out, caCert_.get()) == 1;
    // fclose comes first so that the file is closed even after a failed write, and its own result
    // counts because buffered data may only reach the disk then.
    return std::fclose(out) == 0 && ok;
}

}  // namespace testing_support
