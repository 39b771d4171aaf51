# Mailing lists go to their own folders.
require ["fileinto"];

if header :contains "list-id" "dev.lists.example.org" {
    fileinto "Lists/dev";
    stop;
}
if address :is "from" "newsletter@example.com" {
    fileinto "Lists/news";
}
