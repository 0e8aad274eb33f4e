#pragma once
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A throwaway certificate authority and one server certificate it signed, made in memory when a
// test starts: nothing secret is kept in the repository and nothing expires between runs.
class TestCertificate {
public:
    struct KeyFree { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
    struct CertFree { void operator()(X509* cert) const { X509_free(cert); } };
    using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
    using Cert = std::unique_ptr<X509, CertFree>;

    // serverName is the certificate's one subject alternative name: an IP address
    // ("127.0.0.1") or a DNS name.
    explicit TestCertificate(const std::string& serverName = "127.0.0.1");
    // Several subject alternative names: the loopback address and the host names that a test
    // maps onto it.
    explicit TestCertificate(const std::vector<std::string>& serverNames);

    bool valid() const { return caCert_ && serverCert_ && serverKey_; }
    X509* serverCert() const { return serverCert_.get(); }
    EVP_PKEY* serverKey() const { return serverKey_.get(); }
    // The authority's certificate as PEM, for a client's CA file.
    bool writeCaFile(const std::filesystem::path& file) const;

private:
    Key caKey_;
    Cert caCert_;
    Key serverKey_;
    Cert serverCert_;
};

}  // namespace testing_support
