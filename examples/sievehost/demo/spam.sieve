# Mail the spam filter marked goes to Junk.
require ["fileinto", "imap4flags"];

if header :contains "x-spam-flag" "yes" {
    addflag "\\Seen";
    fileinto "Junk";
    stop;
}
