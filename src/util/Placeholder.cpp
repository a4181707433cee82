namespace util {}
