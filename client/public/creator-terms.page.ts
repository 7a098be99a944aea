import { ChangeDetectionStrategy, Component } from '@angular/core';
import { LegalDocument } from './legal-document';
import { LegalPageComponent } from './legal-page.component';

const CREATOR_TERMS: LegalDocument = {
  title: 'Creator Agreement',
  lastUpdated: 'December 15, 2026',
  introduction:
    'This agreement applies to everyone who creates or runs a community on Nestwick, in addition to the Terms of Service. By launching a community you accept it for that community and every one you run later.',
  sections: [
    {
      heading: 'Payment processing',
      paragraphs: [
        'Members pay through our payment provider. To receive payouts you connect a payout account with the provider and keep its details current; the provider may ask you to prove who you are.',
        'Nestwick keeps its platform fee from each payment, and the provider its processing fee; the rest is paid out to you on the provider\'s schedule. Refunds and disputed payments are taken from your balance.',
      ],
    },
    {
      heading: 'Content standards',
      paragraphs: [
        'You answer for what your community publishes: posts, courses, events, files, chat and messages sent in its name. It must be lawful, must not mislead members about what they pay for, and must respect other people\'s rights.',
        'Investment, health and similar advice must be presented as your opinion, not as a promise of results. We may remove content or pause a community that breaks these standards.',
      ],
    },
    {
      heading: 'Account policies',
      paragraphs: [
        'Keep the members\' trust: use their data only to run your community, never sell it, and send e-mail only to members who have not switched it off.',
        'You may close your community at any time; members with paid periods keep access until those end, or are refunded. We may close communities that stay in breach of this agreement after a warning.',
      ],
    },
  ],
  contactPrompt: 'Questions about this agreement?',
  contactEmail: 'creators@nestwick.com',
};

/** The agreement every creator accepts when launching a community; open to everyone. */
@Component({
  selector: 'app-creator-terms',
  imports: [LegalPageComponent],
  template: `<app-legal-page [document]="terms" />`,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CreatorTermsPage {
  protected readonly terms = CREATOR_TERMS;
}
