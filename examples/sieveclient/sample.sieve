require ["fileinto", "vacation"];

# Mailing-list traffic goes to its own folder.
if header :contains "list-id" "sieve.example.org" {
    fileinto "Lists.Sieve";
    stop;
}

vacation :days 7 :subject "Away" "I am away this week and will answer when I am back.";
