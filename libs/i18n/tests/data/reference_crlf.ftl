# CRLF line ends, comments and junk between entries
crlf = one
    two

junk line without equals
after-junk = still here
