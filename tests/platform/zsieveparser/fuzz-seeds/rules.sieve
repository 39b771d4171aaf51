require ["fileinto", "imap4flags"];

# rule:[Lists]
if anyof (header :contains "list-id" "dev", address :domain :is "from" "example.org")
{
    fileinto :copy "INBOX.lists";
    stop;
}
